#pragma once

#include "core/command/host.h"
#include "rename/rename_session.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// frmRename: the MP3 rename utility, a modeless window over a RenameSession. It deletes itself when
// closed, so its folder, names and undo state live exactly as long as the window.
class RenameUtilityWindow : public QWidget {
    Q_OBJECT
public:
    explicit RenameUtilityWindow(Host& host, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const char* objectName, const QString& caption, const QString& toolTip = {});
    void buildLayout();
    void connectCommands();

    // Every command copies the controls into the session, runs, and shows the session again.
    void run(void (RenameSession::*command)());
    void runTrim(bool (RenameSession::*command)());
    void pull();
    void push();

    RenameSession session_;
    QLineEdit* txtDisplay_;
    QLineEdit* txtText_;
    QLineEdit* txtReplace_;
    QLineEdit* txtWith_;
    QListWidget* listOld_;
    QListWidget* listNew_;
    QRadioButton* optSelect_;
    QRadioButton* optAll_;
};
