/*
 * Provides the form for a new project as a view over a shared state object. Typing, Enter, card
 * clicks and the button are passed to that state, and refresh() copies the state's name, workflow
 * and busy flag back into the widgets. The form decides nothing itself, so refresh() has to run
 * after the state changes. The state is held by reference and must outlive the form.
 */
#include "presentation/onboarding/project_composer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/onboarding/project_hub_state.h"
#include "presentation/shared/animated_value.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/text_field.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

WorkflowCard::WorkflowCard(ProjectPipeline pipeline, const QString& description, QWidget* parent)
    : TileButton(parent),
      pipeline_(pipeline),
      fill_(new AnimatedValue(
          kFillMilliseconds, [this](double) { update(); }, this)) {
    const StudioTheme theme = StudioTheme::of(this);
    // fromUtf8 gets only a pointer and reads up to the terminating zero, so the labels have to be
    // zero-terminated.
    const QString title = QString::fromUtf8(projectPipelineLabel(pipeline).data());
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(description);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    auto* text = new QVBoxLayout();
    text->setSpacing(4);
    text->addWidget(makeLabel(title, LabelLook::text(15, QFont::Bold, theme.ink), this));
    auto* what = makeLabel(description, LabelLook::text(13, QFont::Normal, theme.inkMuted), this);
    what->setWordWrap(true);
    text->addWidget(what);
    row->addLayout(text, 1);
    mark_ = new IconView(QStringLiteral("radio_button_unchecked"), theme.inkMuted, 22, this);
    row->addWidget(mark_, 0, Qt::AlignTop);
}

void WorkflowCard::setSelected(bool selected) {
    // This comes before the early return on purpose. A click toggles a checkable button by itself,
    // so clicking the chosen card unchecks it while selected_ is still true; setting the check
    // each time brings the two back in step.
    setChecked(selected);
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    const StudioTheme theme = StudioTheme::of(this);
    mark_->setIcon(selected ? QStringLiteral("check_circle-fill")
                            : QStringLiteral("radio_button_unchecked"));
    mark_->setColor(selected ? theme.accent : theme.inkMuted);
    // The second argument is false while the card is not visible, as in the composer's
    // constructor, where there is no one to see a transition.
    fill_->moveTo(selected ? 1 : 0, isVisible());
}

void WorkflowCard::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border follows selected_ and changes at once, while the fill below follows the animated
    // value and catches up.
    const QColor border = selected_ ? theme.accent : theme.line;
    painter.setPen(QPen(border, hasFocus() ? 2 : 1));
    painter.setBrush(lerpColor(theme.canvas, theme.accentSoft, fill_->value()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

ProjectComposer::ProjectComposer(ProjectHubState& state, QWidget* parent)
    : QFrame(parent), state_(state) {
    setObjectName(QStringLiteral("projectComposer"));
    setSurface(this, Surface::card);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    nameField_ = new TextField(this);
    nameField_->setObjectName(QStringLiteral("projectNameField"));
    nameField_->setLabel(QStringLiteral("Project name"));
    nameField_->setHint(QStringLiteral("e.g. Weekend highlights"));
    nameField_->editor()->setObjectName(QStringLiteral("projectNameEditor"));
    connect(nameField_, &TextField::edited, &state_, &ProjectHubState::setProjectName);
    connect(nameField_->editor(), &QLineEdit::returnPressed, &state_,
            &ProjectHubState::submitProjectName);
    column->addWidget(nameField_);

    auto* cards = new QHBoxLayout();
    cards->setSpacing(12);
    automatic_ = new WorkflowCard(
        ProjectPipeline::simple,
        QStringLiteral("Format, style and export a clip in a guided workflow."), this);
    automatic_->setObjectName(QStringLiteral("autoRenderCard"));
    custom_ = new WorkflowCard(
        ProjectPipeline::custom,
        QStringLiteral("Arrange video, audio and text on a multi-track timeline."), this);
    custom_->setObjectName(QStringLiteral("customTimelineCard"));
    // One loop wires both cards, and its order is also their order from left to right. A click
    // only reports the card's pipeline; the check marks are set by refresh().
    for (WorkflowCard* card : {automatic_, custom_}) {
        connect(card, &WorkflowCard::clicked, &state_,
                [this, card] { state_.selectPipeline(card->pipeline()); });
        cards->addWidget(card);
    }
    column->addLayout(cards);

    create_ = new QPushButton(this);
    create_->setObjectName(QStringLiteral("createProjectButton"));
    setButtonVariant(create_, ButtonVariant::filled);
    connect(create_, &QPushButton::clicked, &state_, &ProjectHubState::createProject);
    column->addWidget(create_, 0, Qt::AlignRight);
    // Comes last because refresh() uses the name field, both cards and the button, which must all
    // exist by then.
    refresh();
}

// Any value other than custom yields the automatic card, so the result is not null once the
// constructor has run.
WorkflowCard* ProjectComposer::card(ProjectPipeline pipeline) const {
    return pipeline == ProjectPipeline::custom ? custom_ : automatic_;
}

void ProjectComposer::refresh() {
    // When the user types, the state already matches the field. Skipping the write then leaves the
    // cursor where it is, since setting a line edit's text moves it to the end.
    if (nameField_->text() != state_.projectName()) {
        nameField_->setText(state_.projectName());
    }
    // Both cards are derived from the same state value, so they cannot both be selected.
    automatic_->setSelected(state_.selectedPipeline() == ProjectPipeline::simple);
    custom_->setSelected(state_.selectedPipeline() == ProjectPipeline::custom);
    const QString label =
        state_.busy() ? QStringLiteral("Saving project…") : QStringLiteral("Create project");
    // The button starts without text, so the first refresh differs from either label and sets the
    // text and icon. Later refreshes touch them only when busy changes.
    if (create_->text() != label) {
        create_->setText(label);
        setButtonIcon(create_, QStringLiteral("arrow_forward"));
    }
    // Only a running save disables the button. A blank name does not, so handling one is up to the
    // state.
    create_->setEnabled(!state_.busy());
}

}  // namespace orvella
