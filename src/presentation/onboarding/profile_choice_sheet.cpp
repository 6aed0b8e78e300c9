/*
 * Builds a sheet of buttons whose every outcome goes through one method, answer(). The constructor
 * connects the buttons and the sheet's closed signal to it, then opens the sheet. The first
 * outcome uses up the stored callback, so whatever follows, including the closing it causes
 * itself, has no further effect.
 */
#include "presentation/onboarding/profile_choice_sheet.h"

#include <utility>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

ProfileChoiceSheet::ProfileChoiceSheet(QWidget* window, std::vector<UserProfile> profiles,
                                       const QString& projectName, Answer answer,
                                       std::function<bool()> reducedMotion)
    : BottomSheet(window, tr("Open “%1”").arg(projectName), std::move(reducedMotion)),
      answer_(std::move(answer)) {
    setObjectName(QStringLiteral("profileChoiceSheet"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(12);

    auto* question = new QLabel(tr("Which profile should this project belong to?"), content);
    question->setObjectName(QStringLiteral("profileChoiceQuestion"));
    question->setWordWrap(true);
    column->addWidget(question);

    // Stays null when the list is empty; the sheet then offers only Cancel and sets no focus of
    // its own.
    QPushButton* first = nullptr;
    for (const UserProfile& profile : profiles) {
        auto* button = new QPushButton(QString::fromStdString(profile.name), content);
        button->setObjectName(QStringLiteral("profileChoice"));
        button->setProperty("variant", QStringLiteral("filled"));
        // The profile is captured by value because the list ends with the constructor. Writing
        // this-> reaches the method, which the constructor parameter of the same name would
        // otherwise hide.
        connect(button, &QPushButton::clicked, this, [this, profile] { this->answer(profile); });
        column->addWidget(button);
        if (first == nullptr) {
            first = button;
        }
    }
    auto* cancel = new QPushButton(tr("Cancel"), content);
    cancel->setObjectName(QStringLiteral("profileChoiceCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, [this] { this->answer(std::nullopt); });
    column->addWidget(cancel, 0, Qt::AlignLeft);
    column->addStretch(1);
    setContent(content);

    connect(this, &BottomSheet::closed, this, [this] { this->answer(std::nullopt); });
    setHeightFraction(kMinimumFraction);
    open(nullptr);
    if (first != nullptr) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

// The callback is taken out of answer_ before it runs. When dismiss() later leads to the closed
// signal, the call with no choice finds answer_ empty and returns, so a chosen profile is not
// followed by a "none".
void ProfileChoiceSheet::answer(std::optional<UserProfile> choice) {
    if (!answer_) {
        return;
    }
    const Answer answer = std::exchange(answer_, {});
    answer(std::move(choice));
    // The sheet may already be closing, as when the closed signal brought us here, and is then not
    // dismissed again.
    if (!isClosing()) {
        dismiss();
    }
}

}  // namespace orvella
