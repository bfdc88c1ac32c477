#pragma once
// The small area file most command-line tests work on (LF line ends). Its
// area list, sorted as the area window sorts: ABC, RU.FIDO, RU.SYSOP, SU.FLAME.

#include <string>

namespace CliFixtures {

// "Фидо" in CP866.
inline const std::string kFidoCp866 = "\x94\xA8\xA4\xAE";

inline const std::string kRuFido =
    "EchoArea RU.FIDO      /msg/rufido  -$ -$m500 -$gA -$n\"" + kFidoCp866 + "\" 2:5020/52 1042 .2";
inline const std::string kRuSysop = "EchoArea ru.sysop     /msg/rusysop -$ -$m200 2:5020/52 -x1042";
inline const std::string kSuFlame =
    "EchoArea SU.FLAME     /msg/suflame -0 -$ 2:5020/52 -z1042 2:463/68";
inline const std::string kAbc = "EchoArea ABC          /msg/abc     -$ -p2:463/1234 68 1";

inline std::string AreaFile() {
  return "; Area file of the tests\n" + kRuFido + "\n" + kRuSysop + "\n" + kSuFlame + "\n" +
         ";EchoArea RU.OLD /msg/ruold 2:5020/52\n" + kAbc + "\n" +
         "LocalArea RU.FIDO     /msg/local   -$\n";
}

}  // namespace CliFixtures
