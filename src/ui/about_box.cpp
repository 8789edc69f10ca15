/*
 * Builds a small fixed-size dialog in code: first the controls, then the layouts that place them,
 * last the size and position, which depend on both. The homepage link and the message of a failed
 * System Info start go through the Host, held by reference, so it must outlive the box.
 */
#include "ui/about_box.h"

#include "core/command/host.h"
#include "core/command/program_identity.h"
#include "platform/system_info.h"
#include "ui/icons.h"
#include "ui/widget_names.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kProgramTitle = kProgramName;

} // namespace

void ShowSystemInfo(Host& host)
{
    if (!StartSysInfo())
        host.message(kProgramTitle, QStringLiteral("System Information Is Unavailable At This Time"),
                     Icon::None);
}

// With CustomizeWindowHint the window gets just the title and close button asked for here, not the
// default set.
AboutBox::AboutBox(Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      host_(host)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + kProgramTitle);
    // Closing, OK included, deletes the box: create it with new and keep no plain pointer past
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* picIcon = Named(new QLabel, "picIcon");
    picIcon->setPixmap(QApplication::windowIcon().isNull() ? PictureIcon(Picture::AudioFile).pixmap(32, 32)
                                                           : QApplication::windowIcon().pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop);

    auto* lblTitle = Named(new QLabel(kProgramTitle), "lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lblTitle->setFont(bold);
    auto* lblVersion = Named(new QLabel(QStringLiteral("Version ") + ProgramVersion()), "lblVersion");
    auto* lblDescription =
        Named(new QLabel(QStringLiteral("Thank you for using Marrowquill! If you have any suggestions "
                                        "or bugs to report please drop me a line or two.")),
              "lblDescription");
    lblDescription->setWordWrap(true);

    auto* line = Named(new QFrame, "Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* lblDisclaimer =
        Named(new QLabel(QStringLiteral("This program is provided as is, without warranty of any kind.")),
              "lblDisclaimer");
    // arg() fills both %1 with the same address, as target and as visible text.
    auto* Label1 =
        Named(new QLabel(QStringLiteral("<a href=\"%1\" style=\"color: blue;\">%1</a>").arg(HomepageUrl())),
              "Label1");
    Label1->setTextFormat(Qt::RichText);
    Label1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Label1->setCursor(Qt::PointingHandCursor);
    // QLabel emits linkActivated because its own opening of external links is left off.
    connect(Label1, &QLabel::linkActivated, this, [this](const QString& url) { host_.shellOpen(url); });
    auto* Label2 = Named(
        new QLabel(QStringLiteral("Suggestions and bug reports are welcome on the homepage.")), "Label2");

    auto* cmdOK = Named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* cmdSysInfo = Named(new QPushButton(QStringLiteral("&System Info...")), "cmdSysInfo");
    // Buttons in a dialog are auto-default unless told otherwise; with this off, Enter stays with
    // OK even when the focus is here.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { ShowSystemInfo(host_); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    top->addLayout(texts, 1);

    auto* bottom = new QGridLayout;
    bottom->addWidget(lblDisclaimer, 0, 0);
    bottom->addWidget(Label1, 1, 0);
    bottom->addWidget(Label2, 2, 0);
    bottom->addWidget(cmdOK, 0, 1);
    bottom->addWidget(cmdSysInfo, 1, 1);
    bottom->setColumnStretch(0, 1);

    // The controls were made without a parent; joining this layout makes the dialog their parent,
    // and so their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(bottom);

    // 5730 x 3150 twips at 15 twips a pixel, grown where the fonts need more.
    const QSize design(382, 210);
    // The larger of each dimension wins: a hint of 400 x 180 gives 400 x 210. The hint counts the
    // controls only once the layouts are filled.
    setFixedSize(design.expandedTo(sizeHint()));
    // Centres on the parent's screen, else the primary one, using the size just set: with 1920 x
    // 1040 available from 0,0, a 382 x 210 box goes to 959 - 190 = 769, 519 - 104 = 415. Without a
    // screen the position is left alone.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
