/*
 * Builds a header row above a content column. The trailing row and the content layout start empty
 * and are filled later through addTrailing and content(); both become part of the panel's own
 * layout here, so whatever is added to them ends up inside the card.
 */
#include "presentation/manual_editor_screen/editor_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "presentation/shared/elided_label.h"
#include "theme/style_roles.h"

namespace orvella {

EditorPanel::EditorPanel(const QString& title, QWidget* parent)
    : QFrame(parent),
      title_(new ElidedLabel(title, this)),
      trailing_(new QHBoxLayout()),
      content_(new QVBoxLayout()) {
    setSurface(this, Surface::card);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    title_->setObjectName(QStringLiteral("editorPanelTitle"));
    setTextStyle(title_, TextStyle::titleSmall);
    // The stretch gives the title all spare width, which pushes the trailing widgets to the right
    // edge.
    header->addWidget(title_, 1);
    trailing_->setSpacing(6);
    header->addLayout(trailing_);
    column->addLayout(header);

    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    column->addLayout(content_, 1);
    setAccessibleName(title);
}

void EditorPanel::setTitle(const QString& title) {
    title_->setFullText(title);
    // Kept equal to the title, so assistive tools announce the current one.
    setAccessibleName(title);
}

QString EditorPanel::title() const {
    return title_->fullText();
}

void EditorPanel::addTrailing(QWidget* widget) {
    trailing_->addWidget(widget);
}

}  // namespace orvella
