/*
 * Builds two gallery pages: grouped sections alone, and a column of stills that each picture a
 * page with a sheet open over it. buildSheetGalleryWidget picks the page by name, and SheetTexts
 * supplies the words in the asked language. On a resize or an appearance change a SheetPreview
 * builds a hidden window, opens its sheet there and grabs the result; its paint event then needs
 * only that pixmap. The account section serves the sections page, the page behind the sheets and
 * the picker sheet, so a change to its rows shows in all three.
 */
#include "sheet_gallery.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/theme/app_theme_data.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/localizations_scope.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace vorna::render {

namespace {

struct SheetTexts
{
    QString signOutTitle, signOutBody, deleteTitle, deleteBody, deleteBtn, cancel;
    QString account, profile, profileSub, addresses, language, languageSub, security;
    QString about, help, terms, pickTitle, errorMsg;

    // Only the exact code "ne" gives Nepali; another value, an empty one included, gives English.
    // The designated initialisers must keep the order of the fields above, and a text left out of
    // one list still compiles and shows as an empty string.
    static SheetTexts of(const QString &language)
    {
        if (language == QLatin1String("ne")) {
            return {
                .signOutTitle = QStringLiteral("साइन आउट गर्ने?"),
                .signOutBody = QStringLiteral("फेरि प्रयोग गर्न तपाईंले आफ्नो फोन नम्बरले साइन इन "
                                              "गर्नुपर्नेछ।"),
                .deleteTitle = QStringLiteral("यो भिडियो मेटाउने?"),
                .deleteBody = QStringLiteral("यो पूर्ववत गर्न सकिँदैन।"),
                .deleteBtn = QStringLiteral("मेटाउनुहोस्"),
                .cancel = QStringLiteral("रद्द गर्नुहोस्"),
                .account = QStringLiteral("खाता"),
                .profile = QStringLiteral("प्रोफाइल"),
                .profileSub = QStringLiteral("नाम, फोन र इमेल"),
                .addresses = QStringLiteral("सुरक्षित ठेगानाहरू"),
                .language = QStringLiteral("भाषा"),
                .languageSub = QStringLiteral("नेपाली"),
                .security = QStringLiteral("एप लक र सुरक्षा"),
                .about = QStringLiteral("बारेमा"),
                .help = QStringLiteral("सहायता र प्रश्नहरू"),
                .terms = QStringLiteral("सर्तहरू र नीतिहरू"),
                .pickTitle = QStringLiteral("कुराकानी कोसँग?"),
                .errorMsg = QStringLiteral("सर्भरसँग जोडिन सकिएन। फेरि प्रयास गर्नुहोस्।"),
            };
        }
        return {
            .signOutTitle = QStringLiteral("Sign out?"),
            .signOutBody =
                QStringLiteral("You will need to sign in with your phone number to use it again."),
            .deleteTitle = QStringLiteral("Delete this video?"),
            .deleteBody = QStringLiteral("This can't be undone."),
            .deleteBtn = QStringLiteral("Delete"),
            .cancel = QStringLiteral("Cancel"),
            .account = QStringLiteral("Account"),
            .profile = QStringLiteral("Profile"),
            .profileSub = QStringLiteral("Name, phone and e-mail"),
            .addresses = QStringLiteral("Saved addresses"),
            .language = QStringLiteral("Language"),
            .languageSub = QStringLiteral("English"),
            .security = QStringLiteral("App lock and security"),
            .about = QStringLiteral("About"),
            .help = QStringLiteral("Help and FAQ"),
            .terms = QStringLiteral("Terms and policies"),
            .pickTitle = QStringLiteral("Start a conversation with"),
            .errorMsg = QStringLiteral("Could not reach the server. Please try again."),
        };
    }
};

// Takes the rows by value because it fills in two fields of each and then moves it into its tile.
// Of four rows the one at index 3 gets isLast, and an empty list gives a section without tiles.
QWidget *groupedSection(const QString &title, QList<VornaGroupedTile::Args> rows)
{
    QList<QWidget *> tiles;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].isLast = i == rows.size() - 1;
        rows[i].onTap = [] {};
        tiles.append(new VornaGroupedTile(std::move(rows[i])));
    }
    return new VornaGroupedSection({.title = title, .tiles = tiles});
}

QWidget *accountSection(const SheetTexts &t)
{
    return groupedSection(
        t.account,
        {{.icon = {QStringLiteral("person_outline")}, .title = t.profile, .subtitle = t.profileSub},
         {.icon = {QStringLiteral("place")}, .title = t.addresses},
         {.icon = {QStringLiteral("translate")}, .title = t.language, .subtitle = t.languageSub},
         {.icon = {QStringLiteral("lock_outline")}, .title = t.security}});
}

QWidget *aboutSection(const SheetTexts &t)
{
    return groupedSection(t.about, {{.icon = {QStringLiteral("help_outline")}, .title = t.help},
                                    {.icon = {QStringLiteral("description")}, .title = t.terms}});
}

// The height of the host's window.
constexpr int kPreviewHeight = 720;

enum class PreviewKind { yesNo, danger, picker, toast };

// A still of a page with a sheet open over it. The page lives in a window of its own that
// is never shown on screen; it sees the gallery's theme and texts, and its sheets open
// without motion at the gallery's text scale.
class SheetPreview final : public KitWidget
{
public:
    // No still is taken here: the width is not known until a layout sets it, and the resize that
    // follows takes the first one.
    SheetPreview(PreviewKind kind, QString language)
        : m_kind(kind)
        , m_language(std::move(language))
    {
        setFixedHeight(kPreviewHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        KitWidget::resizeEvent(event);
        shoot();
    }

    // Colours and text size are fixed in the pixmap, so a repaint alone would show the old look;
    // the page has to be built and grabbed again.
    void appearanceChanged() override
    {
        shoot();
        KitWidget::appearanceChanged();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_shot);
        painter.setPen(theme().border);
        // The line is one pixel wide and centred on its path, so the path runs half a pixel
        // inside: a 300 by 720 widget gets a rectangle from (0.5, 0.5) to (299.5, 719.5), and no
        // part of the line falls outside.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    void shoot()
    {
        // With no width or height yet there is nothing to picture, and the last still, if there is
        // one, is kept.
        if (size().isEmpty())
            return;
        m_media = {.textScale = textScale(), .disableAnimations = true};
        m_window = std::make_unique<QWidget>();
        m_window->setAttribute(Qt::WA_DontShowOnScreen);
        // This window has no parent, so a search up the widget tree would end at it; the scope
        // carries the search on from this preview. It is set, with the locale, before the page's
        // widgets are made, as they may ask for either while being built.
        ProviderScope &scope = ProviderScope::of(m_window.get());
        scope.continueLookupAt(this);
        scope.provide(&m_media);
        applyLocale(m_window.get(), QLocale(m_language));
        m_window->resize(size());
        auto *page = new QWidget(m_window.get());
        page->setGeometry(m_window->rect());
        if (const auto *appTheme = ProviderScope::find<AppThemeData>(this)) {
            m_window->setPalette(appTheme->palette());
            // Read after the window's palette is set, so the page inherits the theme's colours and
            // changes only the Window role. A plain child widget does not paint that role unless
            // autofill is on.
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, appTheme->pageBackground);
            page->setPalette(palette);
            page->setAutoFillBackground(true);
        }
        const auto pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(16, 16, 16, 16);
        pageLayout->addWidget(accountSection(SheetTexts::of(m_language)));
        pageLayout->addStretch(1);
        m_window->show();
        open(page);
        // Delivers the layout requests and other events that opening the sheet has queued, so that
        // the grab does not run ahead of them.
        QApplication::sendPostedEvents();
        m_shot = m_window->grab();
        update();
    }

    void open(QWidget *page)
    {
        const SheetTexts t = SheetTexts::of(m_language);
        const VornaSheetOptions transparent{.backgroundColor = ColorRole::transparent};
        switch (m_kind) {
        case PreviewKind::yesNo:
            // The builder copies the texts, as t ends with this method, but holds the sheet by
            // reference, since the button has to close that very sheet. yesText and noText are not
            // set here and keep their defaults.
            VornaSheet::open(
                page,
                [t](VornaSheet &sheet) {
                    return new DailogueYesNoBottomSheet(
                        {.onYes = [&sheet] { sheet.closeSheet(true); },
                         .title = t.signOutTitle,
                         .message = t.signOutBody});
                },
                transparent);
            break;
        case PreviewKind::danger:
            VornaSheet::open(
                page,
                [t](VornaSheet &sheet) {
                    return new DailogueYesNoBottomSheet(
                        {.onYes = [&sheet] { sheet.closeSheet(true); },
                         .yesText = t.deleteBtn,
                         .noText = t.cancel,
                         .title = t.deleteTitle,
                         .message = t.deleteBody,
                         .danger = true,
                         .icon = VornaIcon{QStringLiteral("delete_outline")}});
                },
                transparent);
            break;
        case PreviewKind::picker:
        case PreviewKind::toast: {
            VornaSheet *sheet =
                VornaSheet::open(page,
                                 [t](VornaSheet &) {
                                     // Taller than 9/16 of the window: cut there, and it scrolls.
                                     auto *scroll = new QScrollArea;
                                     scroll->setFrameShape(QFrame::NoFrame);
                                     scroll->setWidgetResizable(true);
                                     scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                                     // Neither the viewport nor the column fills its background,
                                     // so the sheet's own surface shows between the sections.
                                     scroll->viewport()->setAutoFillBackground(false);
                                     auto *column = new QWidget;
                                     auto *layout = new QVBoxLayout(column);
                                     layout->setContentsMargins(16, 0, 16, 16);
                                     // Six rows in two sections: in a window 720 pixels high the
                                     // cut comes at 405, and the content has to be taller than
                                     // that for the picture to show it.
                                     layout->addWidget(accountSection(t));
                                     layout->addWidget(aboutSection(t));
                                     scroll->setWidget(column);
                                     // Comes after setWidget, which turns autofill on for the
                                     // widget it is given; the same call made earlier would be
                                     // undone.
                                     column->setAutoFillBackground(false);
                                     return scroll;
                                 },
                                 {.showDragHandle = true});
            // The toast is raised from the sheet's content, not from the page, so it has to wait
            // for the sheet that open returns.
            if (m_kind == PreviewKind::toast)
                showSnack(sheet->content(), t.errorMsg, SnackType::error);
            break;
        }
        }
    }

    PreviewKind m_kind;
    QString m_language;
    // Declared ahead of m_window so that it is destroyed after it: the window's scope was given
    // this member's address.
    MediaSettings m_media;
    std::unique_ptr<QWidget> m_window;
    QPixmap m_shot;
};

}  // namespace

QWidget *buildSheetGalleryWidget(const QString &name, const QString &language)
{
    if (name == QLatin1String("sections")) {
        const SheetTexts t = SheetTexts::of(language);
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        layout->addWidget(accountSection(t));
        layout->addWidget(aboutSection(t));
        layout->addStretch(1);
        return box;
    }
    if (name == QLatin1String("sheets")) {
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        // Four stills of 720 pixels and four gaps of 12 put the offline banner 2928 pixels down.
        // The banner is a live widget, not a still.
        for (PreviewKind kind :
             {PreviewKind::yesNo, PreviewKind::danger, PreviewKind::picker, PreviewKind::toast})
            layout->addWidget(new SheetPreview(kind, language));
        layout->addWidget(new OfflineSnack);
        return box;
    }
    return nullptr;
}

}  // namespace vorna::render
