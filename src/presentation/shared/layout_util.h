#pragma once

class QHBoxLayout;
class QLayout;
class QWidget;

namespace orvella {

// Empties `layout`: its widgets are hidden and deleted from the event loop,
// so a widget whose own signal led here (a clicked row) is not deleted while
// it still runs.
void clearLayout(QLayout* layout);

// A row holding `widget` centred between two stretches. Unlike an alignment
// flag, it keeps a label that wraps at the width its height was measured for.
QHBoxLayout* centeredRow(QWidget* widget);

}  // namespace orvella
