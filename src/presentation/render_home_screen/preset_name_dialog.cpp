/*
 * Asks for a preset name and delivers the answer through a future. ask() creates the dialog on the
 * heap, connects its finished signal to a promise and returns while the dialog is still open. Each
 * way of ending it, by button or key, goes through accept() or reject(), and the result code
 * decides between a name and nothing.
 */
#include "presentation/render_home_screen/preset_name_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "application/async/shared_promise.h"
#include "presentation/shared/text_field.h"
#include "theme/style_roles.h"

namespace orvella {

PresetNameDialog::PresetNameDialog(const QString& suggestion, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("presetNameDialog"));
    setWindowTitle(QStringLiteral("Save Edit Preset"));
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Save Edit Preset"), this);
    setDialogTitle(title);
    column->addWidget(title);

    field_ = new TextField(this);
    field_->setObjectName(QStringLiteral("presetNameField"));
    field_->setLabel(QStringLiteral("Preset name"));
    field_->setPrefixIcon(QStringLiteral("bookmark_add"));
    field_->setText(suggestion);
    // With the suggestion selected, the first typed character replaces it.
    field_->editor()->selectAll();
    column->addWidget(field_);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("presetNameCancel"));
    setButtonVariant(cancel, ButtonVariant::text);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("presetNameSave"));
    setButtonVariant(save, ButtonVariant::filled);
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(field_->editor(), &QLineEdit::returnPressed, this, &QDialog::accept);
    field_->editor()->setFocus(Qt::OtherFocusReason);
    // Focus given to the dialog as a whole lands in the text editor.
    setFocusProxy(field_->editor());
}

QString PresetNameDialog::name() const {
    return field_->text();
}

QFuture<std::optional<QString>> PresetNameDialog::ask(QWidget* parent, const QString& suggestion) {
    // The lambda below holds its own copy of the promise, which outlives this function.
    const SharedPromise<std::optional<QString>> promise;
    auto* dialog = new PresetNameDialog(suggestion, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, dialog, [dialog, promise](int result) {
        // The dialog still exists when finished is emitted, so name() can read the field. An
        // emptied field that is accepted gives an empty string, which differs from the nullopt of
        // a cancel.
        promise.settle(result == QDialog::Accepted ? std::optional<QString>(dialog->name())
                                                   : std::nullopt);
    });
    dialog->open();
    return promise.future();
}

}  // namespace orvella
