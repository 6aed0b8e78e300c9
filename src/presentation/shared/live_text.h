#pragma once

#include <QString>

class QLabel;

namespace orvella {

// Status lines, banners and messages that change while the user is on the
// screen. Screen readers hear a change only through an accessibility event:
// a polite line (a count, a progress) announces its new name, an assertive
// one (an error) is an alert as well.
enum class LiveUrgency { polite, assertive };

// Sets `text` on `label` as its text and its accessible name, and announces it
// when it differs from what the label showed. An empty text is not announced
// as an alert.
void setLiveText(QLabel* label, const QString& text, LiveUrgency urgency = LiveUrgency::polite);

}  // namespace orvella
