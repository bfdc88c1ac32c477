#pragma once
// Typing in a list of link or area entries jumps to the entry whose text
// after its two-character state mark begins with what was typed ("2:5030",
// "by.jobs"), as typing does in any list; letters compare without case.

class QListWidget;

namespace MarkedTypeAhead {

void Install(QListWidget& list);

}  // namespace MarkedTypeAhead
