#pragma once
// The list that has the keyboard shows it: its frame takes the highlight
// colour while it has the focus, so a user of the keyboard alone sees where
// the keys go.

class QFrame;

namespace FocusFrame {

void Install(QFrame& list);

}  // namespace FocusFrame
