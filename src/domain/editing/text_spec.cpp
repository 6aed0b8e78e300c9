/*
 * Builds, stores, copies and hashes the text overlay record. Reading, writing, copying and hashing
 * each name every field by hand, and nothing ties those lists together, so a new field has to be
 * added to all of them. Equality is defaulted in the header and picks up new fields by itself.
 */
#include "domain/editing/text_spec.h"

#include "domain/common/clearable.h"
#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {

// Differs from a default-constructed spec only in its content, which is otherwise empty.
TextSpec TextSpec::newOverlay() {
    TextSpec spec;
    spec.content = "Your text";
    return spec;
}

// Each fallback is the value a fresh spec already holds, so the defaults live only in the struct.
TextSpec TextSpec::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    TextSpec t;
    t.content = fields.text("content", t.content);
    t.font = fields.text("font", t.font);
    t.size = fields.real("size", t.size);
    t.colorHex = fields.text("colorHex", t.colorHex);
    t.strokeColorHex = fields.text("strokeColorHex", t.strokeColorHex);
    t.strokeWidth = fields.real("strokeWidth", t.strokeWidth);
    t.shadow = fields.boolean("shadow", t.shadow);
    t.box = fields.boolean("box", t.box);
    t.align = fields.text("align", t.align);
    t.x = fields.real("x", t.x);
    t.y = fields.real("y", t.y);
    t.animIn = fields.enumeration("animIn", t.animIn);
    t.animOut = fields.enumeration("animOut", t.animOut);
    t.fadeOutSeconds = fields.real("fadeOutSeconds", t.fadeOutSeconds);
    return t;
}

// The keys must match those fromJson reads; a key changed on one side only would drop the field on
// reloading.
void TextSpec::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("content", content);
    sink.member("font", font);
    sink.member("size", size);
    sink.member("colorHex", colorHex);
    sink.member("strokeColorHex", strokeColorHex);
    sink.member("strokeWidth", strokeWidth);
    sink.member("shadow", shadow);
    sink.member("box", box);
    sink.member("align", align);
    sink.member("x", x);
    sink.member("y", y);
    sink.member("animIn", animIn);
    sink.member("animOut", animOut);
    sink.member("fadeOutSeconds", fadeOutSeconds);
    sink.endObject();
}

// Starts from a full copy, so a field left out of this list would silently ignore its change.
TextSpec TextSpec::copyWith(const Changes& c) const {
    TextSpec copy = *this;
    applyChange(copy.content, c.content);
    applyChange(copy.font, c.font);
    applyChange(copy.size, c.size);
    applyChange(copy.colorHex, c.colorHex);
    applyChange(copy.strokeColorHex, c.strokeColorHex);
    applyChange(copy.strokeWidth, c.strokeWidth);
    applyChange(copy.shadow, c.shadow);
    applyChange(copy.box, c.box);
    applyChange(copy.align, c.align);
    applyChange(copy.x, c.x);
    applyChange(copy.y, c.y);
    applyChange(copy.animIn, c.animIn);
    applyChange(copy.animOut, c.animOut);
    applyChange(copy.fadeOutSeconds, c.fadeOutSeconds);
    return copy;
}

// Covers the same fields as operator==. Leaving one out would only cause more collisions.
std::size_t TextSpec::hashValue() const {
    return hashFields(content, font, size, colorHex, strokeColorHex, strokeWidth, shadow, box,
                      align, x, y, animIn, animOut, fadeOutSeconds);
}

}  // namespace orvella
