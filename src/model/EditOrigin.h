#pragma once
// Who makes the edits of the area file from now on, and as what command: the
// journal names them in its record of every edit. Each front end sets it at
// its command boundary; the model only reads it.

#include <string>

namespace Squish {

struct EditOrigin {
  // "velkoran", "velkoran-cli" or "areafix".
  std::string program;
  // The command as the user gave it: the tool's arguments, or the editor's
  // command name with its selection ("Add link(s): 2:5020/52 to RU.FIDO").
  std::string command;
};

void SetEditOrigin(EditOrigin origin);
const EditOrigin& CurrentEditOrigin();

}  // namespace Squish
