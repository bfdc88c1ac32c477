#pragma once
// The list of folders opened last that the File menu offers: the latest
// first, each folder once, at most five.

#include <QString>
#include <QStringList>

namespace RecentFolders {

inline constexpr int kKept = 5;

// List with Folder put first (taken out where it was), cut to kKept.
QStringList WithFirst(QStringList list, const QString& folder);

// The menu caption of the Index-th folder (from 0): "&1 /fido" up to "&5 ...";
// an ampersand in the path shows as itself.
QString Caption(int index, const QString& folder);

}  // namespace RecentFolders
