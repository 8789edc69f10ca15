/*
 * Builds the options form in code, fills it from the settings file and gathers it back into a
 * Settings value when OK is pressed. showSettings and fromControls mirror each other: a setting
 * handled in only one of them would be shown but not saved, or saved without its stored value
 * having been shown. The tag choice goes its own way, through ReadTagsChosen and ChooseReadTags. A
 * CommandFailure from reading or writing the file becomes a message through the host, and the
 * dialog stays usable.
 */
#include "ui/options_dialog.h"

#include "core/command/host.h"
#include "core/command/program_identity.h"
#include "core/list/settings_file.h"
#include "platform/failure.h"
#include "ui/widget_names.h"
#include "ui/window_memory.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kTitle = kProgramName + QStringLiteral(" Options");

} // namespace

OptionsDialog::OptionsDialog(const QString& settingsPath, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      path_(settingsPath), host_(host)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(kTitle);
    // Closing deletes the dialog, by OK and Cancel too, so a pointer kept elsewhere must be one
    // that notices, such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* format = Named(new QGroupBox(QStringLiteral("File List Format")), "fraFormat");
    chkPath_ = Named(new QCheckBox(QStringLiteral("Include file path")), "chkPath");
    chkSize_ = Named(new QCheckBox(QStringLiteral("Include file size")), "chkSize");
    chkBitRate_ = Named(new QCheckBox(QStringLiteral("Include MP3 bit rate ")), "chkBitRate");
    chkSum_ = Named(new QCheckBox(QStringLiteral("Include Summary information")), "chkSum");
    chkHeader_ = Named(new QCheckBox(QStringLiteral("Include Header and Footer text")), "chkHeader");
    chkHtml_ = Named(new QCheckBox(QStringLiteral("Output list as HTML file")), "chkHtml");
    chkM3U_ = Named(new QCheckBox(QStringLiteral("Output as MP3 playlist file")), "chkM3U");
    auto* formatGrid = new QGridLayout(format);
    formatGrid->addWidget(chkPath_, 0, 0);
    formatGrid->addWidget(chkSize_, 1, 0);
    formatGrid->addWidget(chkBitRate_, 2, 0);
    formatGrid->addWidget(chkSum_, 3, 0);
    formatGrid->addWidget(chkHeader_, 0, 1);
    formatGrid->addWidget(chkHtml_, 1, 1);
    formatGrid->addWidget(chkM3U_, 2, 1);

    auto* style = Named(new QGroupBox(QStringLiteral("File List Style")), "fraStyle");
    optOne_ = Named(new QRadioButton(QStringLiteral("Output list as sigle sorted list")), "optOne");
    optSeperate_ = Named(new QRadioButton(QStringLiteral("Output list by folders")), "optSeperate");
    auto* styleBox = new QVBoxLayout(style);
    styleBox->addWidget(optOne_);
    styleBox->addWidget(optSeperate_);

    auto* typeBox = new QVBoxLayout;
    typeBox->addWidget(
        Named(new QLabel(QStringLiteral("Create list of the following file type:")), "lblType"));
    txtType_ = Named(new QLineEdit, "txtType");
    txtType_->setToolTip(QStringLiteral("Several types separated by \";\", such as mp3;flac;m4a;ogg;opus"));
    typeBox->addWidget(txtType_);
    typeBox->addWidget(Named(new QLabel(QStringLiteral("\"zip\", \"txt\", \"jpg\", etc.")), "lblHint"));
    chkTags_ = Named(new QCheckBox(QStringLiteral("Read tags")), "chkTags");
    chkTags_->setToolTip(QStringLiteral("After each scan, read every file's title, artist, album, year, "
                                        "length and audio properties"));
    typeBox->addWidget(chkTags_);
    typeBox->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(style);
    middle->addLayout(typeBox);

    auto* buttons = new QDialogButtonBox;
    auto* ok = Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "cmdOK");
    Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "cmdCancel");
    // Enter in the file type field therefore acts as OK.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(format);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    // Ties the window to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    try {
        // The file is read before any control is touched, so a failure here leaves no half-filled
        // form behind.
        showSettings(ReadSettingsFile(path_));
    } catch (const CommandFailure& failure) {
        // The defaults are shown instead, and OK writes a whole file again.
        showSettings(Settings{});
        host_.message(kTitle, failure.message() + QStringLiteral("\nThe default settings are shown."),
                      Icon::Exclamation);
    }

    // Set outside the try because this choice is not part of Settings: it is shown as stored even
    // when the defaults had to stand in for the file.
    chkTags_->setChecked(ReadTagsChosen());
    // The size must be settled before the move, which centres by rect(). With a free area of 1920
    // by 1040 at the origin and a dialog of 400 by 300, the centres are (959, 519) and (199, 149),
    // so it goes to (760, 370).
    adjustSize();
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void OptionsDialog::showSettings(const Settings& settings)
{
    // While auto-exclusive, the checked button of a pair refuses to be unchecked, and checking one
    // clears the other. Lifting that for the moment lets the two stored flags show just as they
    // are, even both or neither; from then on a click picks one again.
    optOne_->setAutoExclusive(false);
    optSeperate_->setAutoExclusive(false);
    optOne_->setChecked(settings.singleList);
    optSeperate_->setChecked(settings.byFolders);
    optOne_->setAutoExclusive(true);
    optSeperate_->setAutoExclusive(true);
    // Only 1 counts as on. Any other value shows as an empty box, and OK then writes it back as 0.
    chkPath_->setChecked(settings.includePath == 1);
    chkSize_->setChecked(settings.includeSize == 1);
    chkBitRate_->setChecked(settings.includeBitRate == 1);
    chkHeader_->setChecked(settings.headerAndFooter == 1);
    chkSum_->setChecked(settings.summary == 1);
    txtType_->setText(settings.fileType);
    chkHtml_->setChecked(settings.html == 1);
    chkM3U_->setChecked(settings.playlist == 1);
}

Settings OptionsDialog::fromControls() const
{
    Settings settings;
    settings.singleList = optOne_->isChecked();
    settings.byFolders = optSeperate_->isChecked();
    settings.includePath = chkPath_->isChecked() ? 1 : 0;
    settings.includeSize = chkSize_->isChecked() ? 1 : 0;
    settings.includeBitRate = chkBitRate_->isChecked() ? 1 : 0;
    settings.headerAndFooter = chkHeader_->isChecked() ? 1 : 0;
    settings.summary = chkSum_->isChecked() ? 1 : 0;
    // The text is taken as typed, with no trimming or check of the types.
    settings.fileType = txtType_->text();
    settings.html = chkHtml_->isChecked() ? 1 : 0;
    settings.playlist = chkM3U_->isChecked() ? 1 : 0;
    return settings;
}

void OptionsDialog::accept()
{
    try {
        // The file comes first: if writing it throws, the tag choice is not stored either, and the
        // message goes out with both still to be saved.
        WriteSettingsFile(path_, fromControls());
        ChooseReadTags(chkTags_->isChecked());
    } catch (const CommandFailure& failure) {
        // The dialog stays open, so the choices are not lost.
        host_.message(kTitle, failure.message(), Icon::Stop);
        return;
    }
    // Reached only when both stores went through; it closes the dialog, which also deletes it.
    QDialog::accept();
}
