// A language switch while a page is open: the page stays and re-reads its texts.
#include "features/language/presentation/language_cubit.h"

#include "core/bloc/provider.h"
#include "l10n/l10n.h"

#include "fake_connectivity.h"
#include "l10n_test_support.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

namespace l10n = vorna::l10n;

// Counts the LanguageChange events that reach it, so that a switch delivered twice would show as 2
// instead of 1.
class CountingLabel final : public QLabel
{
public:
    using QLabel::QLabel;

    int languageChanges = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++languageChanges;
        QLabel::changeEvent(event);
    }
};

// Built once; reads its texts when built and on every language change.
class CartPage final : public QWidget
{
public:
    explicit CartPage(QWidget *parent)
        : QWidget(parent)
        , title(new QLabel(this))
        , card(new QWidget(this))
        , cardText(new CountingLabel(card))
        , input(new QLineEdit(this))
    {
        readTexts();
    }

    QLabel *title;
    QWidget *card;
    CountingLabel *cardText;
    QLineEdit *input;
    int builds = 1;
    // The constructor makes the first read and each language change adds one.
    int textReads = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            readTexts();
        QWidget::changeEvent(event);
    }

private:
    // The lookups start from the page, from a label two levels below it and from the input, so
    // they are tried at several depths under the root.
    void readTexts()
    {
        ++textReads;
        title->setText(l10n::logout(this));
        cardText->setText(l10n::counterItems(cardText, 2));
        input->setPlaceholderText(l10n::customerPhoneHint(input));
    }
};

TEST(LanguageSwitchTest, AnOpenPageShowsTheNewLanguageWithoutBeingRebuilt)
{
    // The root widget's part: it provides the language holder and applies its locale
    // at first and on every change.
    vorna::test::FakeConnectivity offline(false);
    // Declared before the root, which is given its address, so the root is destroyed first.
    vorna::LanguageCubit language({}, &offline, nullptr, nullptr);
    QWidget root;
    vorna::ProviderScope::of(&root).provide(&language);
    vorna::applyLocale(&root, language.state().locale());
    language.listen(&root, [&root](const vorna::LanguageState &state) {
        vorna::applyLocale(&root, state.locale());
    });

    // A QPointer becomes null when its object is deleted, which lets the test see whether this
    // very page outlived the switch.
    QPointer<CartPage> page = new CartPage(&root);
    root.show();
    // Typed text is state that a rebuilt page would lose.
    page->input->setText(QStringLiteral("98412"));
    const QString storedEarlier = l10n::logout(page);
    EXPECT_EQ(page->title->text(), vorna::test::catalogueText("en", "logout"));
    EXPECT_EQ(page->cardText->text(), u"2 items");

    // What the language page does.
    vorna::read<vorna::LanguageCubit>(page).changeLanguage(QLocale(QStringLiteral("ne_NP")));
    // The test runs no event loop between the change and these checks, so the new texts must be in
    // place when changeLanguage returns.
    ASSERT_TRUE(page);
    EXPECT_EQ(page->builds, 1);
    // One read from the constructor and one from this switch.
    EXPECT_EQ(page->textReads, 2);
    // The first applyLocale ran before the label existed, so only the switch is counted.
    EXPECT_EQ(page->cardText->languageChanges, 1);
    EXPECT_EQ(page->title->text(), vorna::test::catalogueText("ne", "logout"));
    EXPECT_EQ(page->cardText->text(), u"2 वटा");
    EXPECT_EQ(page->input->text(), u"98412");
    EXPECT_EQ(page->locale().language(), QLocale::Nepali);
    // A text made earlier keeps its language.
    EXPECT_EQ(storedEarlier, vorna::test::catalogueText("en", "logout"));

    // Switching back shows that the listener stays connected after its first call, and brings the
    // reads to 3.
    vorna::read<vorna::LanguageCubit>(page).changeLanguage(QLocale(QLocale::English));
    EXPECT_EQ(page->textReads, 3);
    EXPECT_EQ(page->title->text(), vorna::test::catalogueText("en", "logout"));
    EXPECT_EQ(page->locale().language(), QLocale::English);
}

}  // namespace
