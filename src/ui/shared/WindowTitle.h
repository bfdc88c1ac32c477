#pragma once
// The main windows' titles name where the user works: the caption, the
// system's own address and the area file, as in
// "Velkoran - Area Editing - 2:5020/1042 - /fido/squish.cfg".

#include <QString>

namespace WindowTitle {

// Caption followed by the settings' address and area file, once they are read.
QString Of(const QString& caption);

}  // namespace WindowTitle
