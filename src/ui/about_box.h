#pragma once

#include <QDialog>

class Host;

// `frmAbout`: the program's title, version and homepage, and the system information tool.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(Host& host, QWidget* parent = nullptr);

private:
    Host& host_;
};

// The System Info button: the tool the registry names, or the message that there is none.
void ShowSystemInfo(Host& host);
