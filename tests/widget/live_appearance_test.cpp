/*
 * Checks that a new theme or text scale reaches widgets already on screen without rebuilding them
 * or losing the scroll position and typed text. The tests change what the root provides, let
 * events run, then read the same widgets again. The root's theme and settings must be provided
 * before the page is built and shown below it.
 */
#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_animator.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

// A root as the application has one: the theme from an animator and the media settings,
// provided above a scrolling page of kit widgets.
class LiveRoot final
{
public:
    LiveRoot()
        : m_animator(AppTheme::themeForLight(QStringLiteral("maroon")))
    {
        // Lets animateTo arrive at its final theme without a transition, so the tests can compare
        // colours after one round of events.
        m_animator.setReducedMotion(true);
        provideTheme(&m_root, m_animator);
        ProviderScope::of(&m_root).provide(&m_media);

        auto *layout = new QVBoxLayout(&m_root);
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        for (int i = 0; i < 20; ++i) {
            auto *field = new CusTextForm({.label = QStringLiteral("Name %1").arg(i)});
            column->addWidget(field);
            m_fields.push_back(field);
        }
        m_button = new CusButton({.label = QStringLiteral("Order"), .onPressed = [] {}});
        column->addWidget(m_button);
        m_scroll->setWidget(page);
        layout->addWidget(m_scroll);
        m_root.resize(400, 300);
        m_root.show();
        QCoreApplication::processEvents();
    }

    // The scale is a plain field, so writing it tells nobody. The notice must follow the write for
    // widgets to read the new value.
    void setTextScale(double scale)
    {
        m_media.textScale = scale;
        notifyAppearanceChanged(&m_root);
        QCoreApplication::processEvents();
    }
    ThemeAnimator &animator() { return m_animator; }
    QScrollArea &scroll() { return *m_scroll; }
    CusTextForm &field(int i) { return *m_fields.at(i); }
    CusButton &button() { return *m_button; }

private:
    // The animator and the settings are declared before the root, so they are destroyed after the
    // widgets that are provided with them.
    ThemeAnimator m_animator;
    MediaSettings m_media;
    QWidget m_root;
    QScrollArea *m_scroll = nullptr;
    std::vector<CusTextForm *> m_fields;
    CusButton *m_button = nullptr;
};

TEST(LiveAppearance, ThemeAndTextScaleApplyToTheOpenPageKeepingScrollAndTypedText)
{
    LiveRoot root;
    CusTextForm &field = root.field(12);
    QLineEdit *editor = field.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Sita Sharma"));
    root.scroll().ensureWidgetVisible(&field);
    const int scrolled = root.scroll().verticalScrollBar()->value();
    // At zero the last check of the test would pass whatever happened to the scroll position.
    ASSERT_GT(scrolled, 0);
    const QColor lightLabel = root.button().labelColor();
    // A font sized in points reports a pixel size of -1, so the point size is used then.
    const int fontBefore =
        editor->font().pixelSize() > 0 ? editor->font().pixelSize() : editor->font().pointSize();
    const int heightBefore = root.button().sizeHint().height();

    root.animator().animateTo(AppTheme::themeForDark(QStringLiteral("teal")));
    QCoreApplication::processEvents();
    EXPECT_EQ(VornaTheme::of(&root.button()).accent,
              AppTheme::themeForDark(QStringLiteral("teal")).vornaTheme->accent);
    EXPECT_NE(root.button().labelColor(), lightLabel);

    root.setTextScale(2.0);
    EXPECT_GT(root.button().sizeHint().height(), heightBefore);
    const int fontAfter =
        editor->font().pixelSize() > 0 ? editor->font().pixelSize() : editor->font().pointSize();
    EXPECT_GT(fontAfter, fontBefore);

    EXPECT_EQ(field.text(), QStringLiteral("Sita Sharma"));
    // The same pointer shows that the editor was kept, not replaced by a new one holding the same
    // text.
    EXPECT_EQ(field.findChild<QLineEdit *>(), editor);
    // Larger text makes the page taller, so the position may grow but must not fall back.
    EXPECT_GE(root.scroll().verticalScrollBar()->value(), scrolled);
}

TEST(LiveAppearance, AScaleTheScreenSetsWinsOverTheProvidedOne)
{
    LiveRoot root;
    // Set before the provided scale changes, so the later notice has a chance to overwrite it. The
    // button must stay at 1.5 while a field takes 2.0.
    root.button().setTextScale(1.5);
    root.setTextScale(2.0);
    EXPECT_DOUBLE_EQ(root.button().textScale(), 1.5);
    EXPECT_DOUBLE_EQ(root.field(0).textScale(), 2.0);
}

}  // namespace
