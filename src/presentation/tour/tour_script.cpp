/*
 * Holds the tour's texts in a constant table and turns a step number into the content that
 * TourCoachCard shows. A row's position is its step number, so inserting or moving a row renumbers
 * those after it. No state is kept between calls: each one builds a new TourCardContent.
 */
#include "presentation/tour/tour_script.h"

#include <array>

namespace orvella {

namespace {

// The text of one step as UTF-8 literals. A null `action` means the step has no button label of
// its own.
struct Words {
    const char* title;
    const char* body;
    const char* action;
};

// Row 0 is step 1. The size is fixed by kTourStepTotal: an extra row does not compile, but a
// missing one does and leaves null texts at the end, so change the two together.
constexpr std::array<Words, kTourStepTotal> kSteps{{
    {"Name a real project",
     "Type a name into the highlighted field. This project will be saved in your studio and used "
     "for the hands-on tour.",
     "Project named — continue"},
    {"Choose Auto Render",
     "Click the highlighted workflow card. You are choosing the actual editing mode for this "
     "project.",
     nullptr},
    {"Open the real workspace",
     "Start the project. The next steps happen inside Auto Render and then the Custom Timeline.",
     "Open workspace"},
    {"Import your footage",
     "Click Add Videos and choose a real clip. Orvella will queue it and prepare an output path "
     "automatically.",
     nullptr},
    {"Choose the final format",
     "Select Vertical, Square, or Wide. The preview and export dimensions update immediately.",
     nullptr},
    {"Reuse a look with presets",
     "Copy and paste edits between clips, or save the current settings as a reusable preset. You "
     "can simply continue for now.",
     nullptr},
    {"Give the clip a look",
     "These treatments change the real colour grade. Sharpness, blur, motion, and audio controls "
     "continue below.",
     nullptr},
    {"Render when it is ready",
     "The highlighted button runs the real FFmpeg export. Click it to render now, or continue the "
     "tour without waiting.",
     "Continue without rendering"},
    {"Switch editing methods",
     "Click Custom Editor. This workspace switcher lets you move between all three editing "
     "methods inside any project.",
     nullptr},
    {"Build the media library",
     "Add a video to the Custom Editor. It becomes a real timeline clip and opens its inspector.",
     nullptr},
    {"Add a text layer",
     "Click Add text. A real overlay is added at the playhead and selected on the timeline.",
     nullptr},
    {"Make the edit yours",
     "Replace “Your text” in the highlighted field. The live canvas and timeline update from the "
     "same edit.",
     nullptr},
    {"Export the full timeline",
     "This button renders every enabled timeline layer. Click it for a real export, or finish now "
     "and keep editing.",
     "Finish hands-on tour"},
}};

}  // namespace

TourCardContent tourCardContent(int step) {
    // Step 1 reads index 0 and step 13 index 12. Outside that range at() throws std::out_of_range;
    // step 0 gives -1, which the cast turns into a huge index.
    const Words& words = kSteps.at(static_cast<std::size_t>(step - 1));
    // `hasNext` is true for every step, so a step without an action label still gets a button.
    // Step 9 has none: its card shows "Next" in the second accent.
    return {.step = step,
            .totalSteps = kTourStepTotal,
            .title = QString::fromUtf8(words.title),
            .body = QString::fromUtf8(words.body),
            .accent = step <= 8 ? QColor(0x38, 0x63, 0x45) : QColor(0x42, 0x61, 0x81),
            .actionLabel = words.action != nullptr ? QString::fromUtf8(words.action) : QString(),
            .hasNext = true};
}

}  // namespace orvella
