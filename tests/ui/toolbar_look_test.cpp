#include "main_window_fixture.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

namespace {

// How much of a picture is in plain colour: the percentage of its pixels that are both saturated
// and not dark. A grey picture, or a greyed one, has next to none.
double Colourfulness(const QImage& image)
{
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.hsvSaturation() > 90 && pixel.value() > 50)
                ++coloured;
        }
    return 100.0 * coloured / (image.width() * image.height());
}

// The mean difference of two pictures of one size, 0 to 255, over the three colours.
double Difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum +=
                std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    return sum / (3.0 * a.width() * a.height());
}

class ToolbarLookTest : public MainWindowFixture<> {
protected:
    void SetUp() override
    {
        // The desktop's own theme, where its icons would be taken; its grey pictures read as greyed.
        savedTheme = QIcon::themeName();
        savedPaths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths(savedPaths + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                                          QStringLiteral("icons"),
                                                                          QStandardPaths::LocateDirectory));
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        QIcon::setThemeName(savedTheme);
        QIcon::setThemeSearchPaths(savedPaths);
        MainWindowFixture::TearDown();
    }
    QToolBar* toolbar() const { return window->findChild<QToolBar*>(QStringLiteral("tlbCreate")); }
    QImage look(QAction* action) const
    {
        QWidget* button = toolbar()->widgetForAction(action);
        // The picture alone: the button's frame and the pointer's hover are the same in both states.
        const QRect icon(QPoint(), toolbar()->iconSize());
        QImage whole = button->grab().toImage();
        return whole.copy(QRect(whole.rect().center() - icon.center(), icon.size()));
    }

    QString savedTheme;
    QStringList savedPaths;
};

} // namespace

TEST_F(ToolbarLookTest, EveryButtonLooksPlainlyDifferentWhenDisabled)
{
    QCoreApplication::processEvents();
    const QList<QAction*> actions = toolbar()->actions();
    ASSERT_EQ(actions.size(), 8); // the seven of the list and the disks button
    QList<bool> wasEnabled;
    for (QAction* action : actions)
        wasEnabled << action->isEnabled();

    QList<QImage> enabled;
    QList<QImage> disabled;
    for (QAction* action : actions)
        action->setEnabled(true);
    const QImage barEnabled = toolbar()->grab().toImage();
    for (QAction* action : actions)
        enabled << look(action);
    for (QAction* action : actions)
        action->setEnabled(false);
    const QImage barDisabled = toolbar()->grab().toImage();
    for (QAction* action : actions)
        disabled << look(action);
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setEnabled(wasEnabled[i]);
    barEnabled.save(QStringLiteral(MARROWQUILL_BIN_DIR "/../toolbar_enabled.png"));
    barDisabled.save(QStringLiteral(MARROWQUILL_BIN_DIR "/../toolbar_disabled.png"));

    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i]->objectName().toStdString());
        // Enabled, a picture is in colour: it does not read as greyed.
        EXPECT_GT(Colourfulness(enabled[i]), 8.0);
        // Disabled, it loses its colour and its contrast, plainly.
        EXPECT_LT(Colourfulness(disabled[i]), 1.0);
        EXPECT_GT(Difference(enabled[i], disabled[i]), 10.0);
    }
}
