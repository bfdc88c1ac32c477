/*
 * Reads and writes the program's settings through QSettings. No settings object is kept: each call
 * opens its own, and changes are written out when that object is destroyed or synced. Reads of
 * options and colours leave the caller's values alone when their group is empty, but throw when
 * the group exists and a value in it can't be used. For an absent folder, window or dialog value,
 * the reads return an empty or invalid result instead.
 */
#include "ui/shared/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>
#include <string>

namespace SettingsStore {
namespace {

// Each group (the key of the registry) exists when it holds any value.
bool KeyExists(QSettings& settings, const char* key) {
  // The group must be closed again before returning, because callers go on using the same object
  // and its paths are relative to the open group.
  settings.beginGroup(key);
  const bool exists = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
  settings.endGroup();
  return exists;
}

std::runtime_error BadValue(const char* name) {
  return std::runtime_error(std::string("Invalid data type for '") + name + "'");
}

bool ReadBoolean(QSettings& settings, const char* name) {
  if (!settings.contains(name)) throw BadValue(name);
  bool ok = false;
  // The value is parsed as text, which is how an INI file gives it back. "0" is false, any other
  // integer such as "5" is true, and a word such as "true" is refused.
  const int value = settings.value(name).toString().toInt(&ok);
  if (!ok) throw BadValue(name);
  return value != 0;
}

ColorSet::TColor ReadColor(QSettings& settings, const char* name) {
  const QString text = settings.value(name).toString();
  if (auto color = ColorSet::FromText(text.toStdString())) return *color;
  throw std::runtime_error("'" + text.toStdString() + "' is not a valid colour value for '" + name +
                           "'");
}

// Ties a value's name to the colour member it fills, so that reading and writing walk the same
// table and can't disagree on a name.
struct TColorField {
  const char* name;
  ColorSet::TColor ColorSet::TColorSet::*field;
};

// The reading and writing order of the colours.
constexpr TColorField kColorFields[] = {
    {"ListBoxes", &ColorSet::TColorSet::ListBoxes},
    {"Area", &ColorSet::TColorSet::Area},
    {"SelectedArea", &ColorSet::TColorSet::SelectedArea},
    {"Transit", &ColorSet::TColorSet::Transit},
    {"SelectedTransit", &ColorSet::TColorSet::SelectedTransit},
};

}  // namespace

TSettingsStore::TSettingsStore() = default;
TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::Location() const {
#ifdef Q_OS_WIN
  return QStringLiteral("HKEY_LOCAL_MACHINE");
#else
  // Looked up on every use, so that a changed XDG_CONFIG_HOME is honoured.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Velkoran/Velkoran.conf");
#endif
}

std::unique_ptr<QSettings> TSettingsStore::Open() const {
#ifdef Q_OS_WIN
  return std::make_unique<QSettings>(Location(), QSettings::NativeFormat);
#else
  return std::make_unique<QSettings>(Location(), QSettings::IniFormat);
#endif
}

void TSettingsStore::ReadOptions(TOptions& options) const {
  auto settings = Open();
  if (!KeyExists(*settings, kOptionsKey)) return;
  // Stays open until the settings object is destroyed at the end of the call, also when a read
  // throws.
  settings->beginGroup(kOptionsKey);
  options.UseFilter = ReadBoolean(*settings, "UseFilter");
  options.SortLinkList = ReadBoolean(*settings, "SortLinkList");
}

void TSettingsStore::ReadColors(ColorSet::TColorSet& colors) const {
  auto settings = Open();
  if (!KeyExists(*settings, kColorsKey)) return;
  settings->beginGroup(kColorsKey);
  for (const TColorField& f : kColorFields) colors.*f.field = ReadColor(*settings, f.name);
}

void TSettingsStore::WriteColors(const ColorSet::TColorSet& colors) {
  auto settings = Open();
  settings->beginGroup(kColorsKey);
  for (const TColorField& f : kColorFields) {
    settings->setValue(f.name, QString::fromStdString(ColorSet::ToText(colors.*f.field)));
  }
}

void TSettingsStore::WriteOptions(const TOptions& options) {
  auto settings = Open();
  settings->beginGroup(kOptionsKey);
  // Stored as a number because ReadBoolean accepts only integers; a bool would come back from the
  // INI file as "true" and be refused.
  settings->setValue("UseFilter", options.UseFilter ? 1 : 0);
  settings->setValue("SortLinkList", options.SortLinkList ? 1 : 0);
}

QString TSettingsStore::ReadStartDirectory() const {
  return Open()->value(kStartDirectoryValue).toString();
}

void TSettingsStore::WriteStartDirectory(const QString& directory) {
  Open()->setValue(kStartDirectoryValue, directory);
}

QStringList TSettingsStore::ReadRecentFolders() const {
  return Open()->value(kRecentFoldersValue).toStringList();
}

void TSettingsStore::WriteRecentFolders(const QStringList& folders) {
  Open()->setValue(kRecentFoldersValue, folders);
}

QByteArray TSettingsStore::ReadWindowGeometry(const QString& window) const {
  // The object name is the last part of the path, so two windows of the same name would share one
  // value.
  return Open()->value(QString::fromLatin1(kWindowsKey) + '/' + window).toByteArray();
}

void TSettingsStore::WriteWindowGeometry(const QString& window, const QByteArray& geometry) {
  Open()->setValue(QString::fromLatin1(kWindowsKey) + '/' + window, geometry);
}

QSize TSettingsStore::ReadDialogSize(const QString& dialog) const {
  return Open()->value(QString::fromLatin1(kDialogsKey) + '/' + dialog).toSize();
}

void TSettingsStore::WriteDialogSize(const QString& dialog, QSize size) {
  Open()->setValue(QString::fromLatin1(kDialogsKey) + '/' + dialog, size);
}

bool TSettingsStore::Uninstall() {
  auto settings = Open();
  // Asked before the removal, since afterwards the group is gone.
  const bool existed = KeyExists(*settings, kRootKey);
  settings->remove(kRootKey);
  settings->sync();
#ifndef Q_OS_WIN
  if (settings->allKeys().isEmpty()) {
    const QString file = settings->fileName();
    // The file name is taken first and the object destroyed before the file is deleted, so its
    // destructor can't write to the file afterwards.
    settings.reset();
    QFile::remove(file);
    // rmdir removes only an empty directory, so one that holds other files stays.
    QDir().rmdir(QFileInfo(file).path());
  }
#endif
  return existed;
}

}  // namespace SettingsStore
