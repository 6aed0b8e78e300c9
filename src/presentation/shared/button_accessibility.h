#pragma once

namespace orvella {

// Makes assistive technology's "Toggle" on a checkable button act as a click.
//
// Qt's own interface toggles such a button with QAbstractButton::toggle():
// the check mark changes and toggled() is sent, but clicked() is not, so a
// control that acts on clicks (a segment of a switcher, a workflow card, a
// filter chip) shows the new choice without making it. A screen reader's
// default action and Windows UI Automation's Toggle pattern both go through
// that action. The interface installed here presses the button as the
// pointer would (animateClick), so the control does what a click does; a
// click on the checked button of an exclusive group keeps it checked, as
// with the pointer. Everything else about the button is presented as Qt
// presents it (role, name, state, Press and Show menu), except that a partly
// checked box reads as mixed rather than checked; tool buttons keep Qt's own
// interface.
//
// Installed once for the application; calling it again does nothing.
void installButtonAccessibility();

}  // namespace orvella
