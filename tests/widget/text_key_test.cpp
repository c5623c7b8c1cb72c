// Kit widgets given their texts by key read them where they stand and again on a live
// language change; a text set by hand stays.
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"
#include "l10n/localizations_scope.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace vorna;

class TextKeyTest : public testing::Test
{
protected:
    TextKeyTest()
    {
        applyLocale(&m_root, QLocale(QStringLiteral("en")));
        new QVBoxLayout(&m_root);
    }

    // Built without a parent, as pages build their widgets, then placed and shown.
    template <typename Widget> Widget *place(Widget *widget)
    {
        m_root.layout()->addWidget(widget);
        m_root.show();
        QCoreApplication::processEvents();
        return widget;
    }
    void switchTo(const char *language)
    {
        applyLocale(&m_root, QLocale(QString::fromLatin1(language)));
        QCoreApplication::processEvents();
    }

    QWidget m_root;
};

TEST_F(TextKeyTest, KeyedTextsFollowEveryLanguageChange)
{
    auto *text = place(new KitText({.key = &l10n::history}));
    auto *button = place(new CusButton({.labelKey = &l10n::skip}));
    auto *label = place(new QLabel);
    followLanguage(label, [label] { label->setText(l10n::back(label)); });
    const QStringList english = {text->text(), button->args().label, label->text()};
    EXPECT_EQ(english,
              (QStringList{l10n::history(&m_root), l10n::skip(&m_root), l10n::back(&m_root)}));
    EXPECT_EQ(button->accessibleName(), button->args().label);

    switchTo("ne");
    const QStringList nepali = {text->text(), button->args().label, label->text()};
    EXPECT_EQ(nepali,
              (QStringList{l10n::history(&m_root), l10n::skip(&m_root), l10n::back(&m_root)}));
    for (qsizetype i = 0; i < english.size(); ++i)
        EXPECT_NE(nepali[i], english[i]);
    EXPECT_EQ(text->accessibleName(), nepali[0]);

    switchTo("en");
    EXPECT_EQ((QStringList{text->text(), button->args().label, label->text()}), english);
}

TEST_F(TextKeyTest, AKeyReadsNothingUntilPlacedAndATextSetByHandReplacesIt)
{
    // No localizations above a widget that is not placed yet: nothing is read, nothing fails.
    auto *text = new KitText({.text = QStringLiteral("…"), .key = &l10n::history});
    EXPECT_EQ(text->text(), u"…");
    place(text);
    EXPECT_EQ(text->text(), l10n::history(&m_root));

    text->setText(QStringLiteral("Ram Bahadur"));
    switchTo("ne");
    EXPECT_EQ(text->text(), u"Ram Bahadur");
}

// Bodies built apart join their page by placement alone, never shown: every widget given
// texts by key reads them there, however deep it lies and through however many parents
// without localizations it came.
TEST_F(TextKeyTest, WidgetsBuiltApartReadTheirTextsWhenTheirBodyIsPlaced)
{
    auto *body = new QWidget;
    auto *section = new QWidget(body);
    auto *text = new KitText({.key = &l10n::history}, section);
    auto *button = new CusButton({.labelKey = &l10n::skip});
    button->setParent(section);
    auto *label = new QLabel(section);
    followLanguage(label, [label] { label->setText(l10n::back(label)); });
    auto *apart = new QWidget;
    body->setParent(apart);
    EXPECT_TRUE(text->text().isEmpty());

    apart->setParent(&m_root);
    EXPECT_EQ(text->text(), l10n::history(&m_root));
    EXPECT_EQ(button->args().label, l10n::skip(&m_root));
    EXPECT_EQ(label->text(), l10n::back(&m_root));

    switchTo("ne");
    EXPECT_EQ((QStringList{text->text(), button->args().label, label->text()}),
              (QStringList{l10n::history(&m_root), l10n::skip(&m_root), l10n::back(&m_root)}));
    delete apart;
}

TEST_F(TextKeyTest, AWidgetThatGoesWhileWaitingIsNotReached)
{
    auto *body = new QWidget;
    // Reading the first text deletes a widget that waits after it.
    QPointer<KitText> gone;
    auto *reader = new QLabel(body);
    followLanguage(reader, [&gone] { delete gone.data(); });
    gone = new KitText({.key = &l10n::history}, body);
    auto *kept = new KitText({.key = &l10n::skip}, body);
    delete new CusButton({.labelKey = &l10n::back}, body);

    body->setParent(&m_root);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(kept->text(), l10n::skip(&m_root));
    delete body;
}

}  // namespace
