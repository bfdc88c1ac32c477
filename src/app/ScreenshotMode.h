#pragma once
// A hidden mode for looking at the editor without a display: after the main
// window is shown, select some areas, save a picture of the window and end.
//   velkoran --screenshot FILE [--select TAG,TAG...] [--filter] [--sort] [--size WxH]
//            [--select-all]  (every area of the list, as Ctrl+A selects them)
//            [--find TEXT]  (typed into the area list's find field)
//            [--menu NAME]  (NAME: File1, Edit1, View1, Help1 or PopupMenu1, shown open)
//            [--links [--link ADDR]]  (the link window, ADDR chosen; --select picks its areas)
//            [--dialog NAME] (fmAddLinks, fmAddSQDfile, fmEnterTag, fmDelEcho, fmAreaconfig,
//                             fmColorDefine, fmFilterOptions or a menu item's name such as
//                             RebuildSquishcfg1: the dialog as its command shows it;
//                             --type TEXT types into it)
// Reports go to the standard error stream instead of boxes in this mode.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace Startup {
class TProgram;
}

namespace ScreenshotMode {

struct TRequest {
  QString file;
  QStringList select;  // tags, letter case ignored
  bool selectAll = false;
  bool filter = false;
  bool sort = false;
  QSize size;  // the window's size when valid
  QString menu;
  bool links = false;
  QString link;
  QString dialog;  // the menu item or dialog whose modal dialog is pictured
  QString type;    // typed into the dialog's field
  QString find;    // typed into the find field over the area list
};

// The request, when the arguments ask for a screenshot.
std::optional<TRequest> Parse(const QStringList& arguments);

// Once the window has painted: select, sort, switch the filter on, save, quit.
void Schedule(const TRequest& request, Startup::TProgram& program);

}  // namespace ScreenshotMode
