#pragma once

#include <optional>

#include <QDialog>
#include <QFuture>
#include <QString>

class QPushButton;

namespace orvella {

class TextField;

// "Save Edit Preset": one focused "Preset name" field, prefilled; "Cancel"
// closes without a name, "Save" and Enter close with the field's text.
class PresetNameDialog : public QDialog {
    Q_OBJECT

public:
    PresetNameDialog(const QString& suggestion, QWidget* parent = nullptr);

    TextField* nameField() const { return field_; }
    QString name() const;

    // Opens the dialog over `parent` (window-modal, not blocking the event
    // loop); the future holds the name, or nothing when it was cancelled.
    // The dialog deletes itself when it closes.
    static QFuture<std::optional<QString>> ask(QWidget* parent, const QString& suggestion);

private:
    TextField* field_;
};

}  // namespace orvella
