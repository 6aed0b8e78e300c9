#pragma once

// Callbacks that travel between screens.

#include <functional>
#include <initializer_list>

#include <QFuture>
#include <QString>

#include "domain/common/result.h"

class QAbstractButton;
class QWidget;

namespace orvella {

// Marks the guided tour completed; the future ends when that was attempted.
// Empty when the screen has no one to tell.
using TutorialCompleted = std::function<QFuture<void>()>;

// Records the path a project file was saved to in the library; the future
// holds why that could not be saved, for the caller to report.
using ProjectFileSaved = std::function<QFuture<Status>(const QString& path)>;

// Opens the connected-accounts dialog over `parent`. Screens keep their
// accounts controls disabled until they are given one.
using OpenAccounts = std::function<void(QWidget* parent)>;

// Makes `buttons` open the accounts dialog over `screen` through `open`, or
// disables them when `open` is empty. Calling it again replaces the handler.
void bindAccountsButtons(QWidget* screen, const OpenAccounts& open,
                         std::initializer_list<QAbstractButton*> buttons);

}  // namespace orvella
