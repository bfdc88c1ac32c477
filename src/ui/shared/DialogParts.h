#pragma once
// What the small dialogs share: their font, fixed client size, flat list
// boxes of tags and addresses, buttons at their places, and the showing
// centred on the window that opens them.

#include <QAbstractItemView>
#include <QFont>
#include <QRect>
#include <QString>

class QDialog;
class QListWidget;
class QPushButton;
class QWidget;

namespace DialogParts {

// The font of windows and dialogs: Arial, 11 pixels.
QFont DialogFont();

// The font of every list of tags and addresses: Courier New, 12 pixels.
QFont ListFont();

// A fixed-size dialog (no resizing, no minimise or maximise box) with its
// object name, caption and client size.
void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, QSize clientSize);

// A list of tags or addresses: Courier New 12 px, item height 15, flat border.
QListWidget* MakeListBox(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode);

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry);

// Centres Dialog on Owner's window (when there is one) and keeps it above it.
void CentreOn(QDialog& dialog, const QWidget* owner);

// Shows Dialog modally, centred on Owner; Owner has the keyboard again
// afterwards. The dialog's result.
int ExecOver(QDialog& dialog, QWidget& owner);

}  // namespace DialogParts
