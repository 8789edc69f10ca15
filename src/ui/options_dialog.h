#pragma once

#include <QDialog>

class Host;
class QCheckBox;
class QLineEdit;
class QRadioButton;
struct Settings;

// `frmOption`: edits the program settings file Data/lists.dat. Modeless, made afresh at each
// opening; OK rewrites the ten lines from the controls, Cancel writes nothing.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(const QString& settingsPath, Host& host, QWidget* parent = nullptr);

    void accept() override;

private:
    void showSettings(const Settings& settings);
    Settings fromControls() const;

    QString path_;
    Host& host_;
    QRadioButton* optOne_;
    QRadioButton* optSeperate_;
    QCheckBox* chkPath_;
    QCheckBox* chkSize_;
    QCheckBox* chkBitRate_;
    QCheckBox* chkHeader_;
    QCheckBox* chkSum_;
    QCheckBox* chkHtml_;
    QCheckBox* chkM3U_;
    QCheckBox* chkTags_;
    QLineEdit* txtType_;
};
