#include "UiFixture.h"

#include <QSettings>
#include <filesystem>

#include "ui/SettingsStore.h"

namespace UiFixture {

const char* const kAreaFile =
    "; test areas\r\n"
    "EchoArea ru.fido      msgbase/rufido  -$ 2:5020/52 1042 -x.2\r\n"
    "EchoArea RU.SYSOP     msgbase/rusysop -$ 2:5020/52 -x1042\r\n"
    "EchoArea ABC.TRANSIT  msgbase/abc     -0 -$ 2:5020/52 .2\r\n"
    "EchoArea zzz.last     msgbase/zzz     -$ 2:463/68\r\n"
    "EchoArea \xC0\xC1.CYR msgbase/cyr     -$ 2:5020/77 1042\r\n"
    "EchoArea mid.area     msgbase/mid     -$ 2:5020/99 2:5020/52\r\n";

TWorkspace::TWorkspace()
    : m_temp("TEMP", (m_scratch.Dir() + "/tmp").c_str()),
      m_tmpDir("TMPDIR", nullptr),
      m_config("XDG_CONFIG_HOME", (m_scratch.Dir() + "/config").c_str()),
      m_cwd(m_scratch.Dir()) {
  std::filesystem::create_directories(m_scratch.Dir() + "/msgbase");
}

TWorkspace::~TWorkspace() = default;

void TWorkspace::WriteStandardVarsCtl() const {
  Write("vars.ctl",
        "AreaFile area.cfg\r\n"
        "EchoPath msgbase\r\n"
        "Address 2:5020/1234.0@fidonet\r\n");
}

QString TWorkspace::SettingsFile() const { return SettingsStore::TSettingsStore().Location(); }

void TWorkspace::SetSetting(const QString& key, const QString& value) const {
  QSettings(SettingsFile(), QSettings::IniFormat).setValue(key, value);
}

QString TWorkspace::Setting(const QString& key) const {
  return QSettings(SettingsFile(), QSettings::IniFormat).value(key).toString();
}

}  // namespace UiFixture
