/*
 * Shows the help page and turns its input into calls on the cubit. The constructor sets up the
 * search field, the pull to refresh and the reload on reconnect, subscribes to the state, draws
 * once and starts the load. After that an emission normally goes to show, which sets the loading
 * and error flags and has rebuild replace the widgets below the search field. Typed text and chip
 * taps go to the cubit and come back as a new state. The search field itself is not rebuilt, so
 * its text outlives a reload and the listener can apply it again.
 */
#include "faq_page.h"

#include "faq_cubit.h"
#include "widgets/faq_strips.h"
#include "widgets/faq_tile.h"

#include "core/bloc/owner.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/json_read.h"
#include "core/network/message_code.h"
#include "core/openers/url_launcher.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"
#include "l10n/app_localizations.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

// A share of the window's height with a lower limit: 0.05 of 800 is 40, so the chip row gets 48,
// while a window 1000 high gives 50.
constexpr qreal kFaqChipRowShare = 0.05;
constexpr int kFaqChipRowMin = 48;
constexpr qreal kFaqCarouselShare = 0.14;
constexpr int kFaqCarouselMin = 112;
// Of the window's width: 180 in a window 400 wide.
constexpr qreal kFaqTutorialWidthShare = 0.45;

// What the loading bones are drawn from.
FaqState placeholderState()
{
    const auto item = [](const char *category, const char *question, const char *body) {
        PublishedContentItem made;
        made.bodyEn = QString::fromLatin1(body);
        made.payload = {{"category", category}, {"question", question}};
        return made;
    };
    FaqState state;
    // Listed by hand because the items below have an empty category. No item matches these names,
    // so the chips show the names themselves.
    state.categories = {QStringLiteral("Ordering"), QStringLiteral("Payment"),
                        QStringLiteral("Delivery")};
    state.visibleTutorials = {item("", "", "Tutorial title")};
    state.visibleFaqs = {item("", "A short placeholder question?",
                              "A short placeholder answer for this question."),
                         item("", "A short placeholder question?",
                              "A short placeholder answer for this question.")};
    state.allFaqs = state.visibleFaqs;
    return state;
}

}  // namespace

FaqPage::FaqPage(std::unique_ptr<FaqCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_search(new SearchField({.onChanged = [this](const QString &text) {
          m_cubit->search(text, languageCode());
      }}))
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
{
    followLanguage(m_search, [this] { m_search->setHint(l10n::faqSearchHint(m_search)); });
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    m_column->setSpacing(Spacing::s12);
    m_column->addWidget(m_search);
    // The stretch stays last; rebuild inserts its widgets between the search field and it.
    m_column->addStretch(1);
    auto *scroll = VornaScaffold::scrollingBody(m_content);
    m_view = new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                .child = scroll,
                                .errorIcon = VornaIcon{QStringLiteral("error_outline")},
                                .onRefresh = [this] {
                                    // The task is returned to the view instead of being launched,
                                    // so the view can follow the reload to its end.
                                    return m_cubit->reload(true);
                                }});
    m_connectivity = new ConnectivityWrapper(
        {.loaderUntilAnswered = true, .onReconnect = [this] { reloadKeepingQuery(false); }},
        m_view);
    followLanguage(m_view, [this] {
        if (m_cubit->state().status == FaqState::Status::error)
            m_view->setError(messageCode(m_cubit->state().code, m_view));
        // The labels, the category chips' and the answers' language follow the locale.
        show();
    });

    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::faqTitle)), .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_subscription = m_cubit->listen([this](const FaqState &state) {
        // A reload empties the query while the field keeps its text: filter by it again.
        if (state.status == FaqState::Status::loaded && state.query.isEmpty() &&
            !m_search->controller()->text().trimmed().isEmpty()) {
            // This leads to another emission, now with a query that is not empty, which fails the
            // test above and is drawn. The unfiltered state is not drawn. A field holding only
            // blanks does not get here, as it would filter nothing.
            m_cubit->search(m_search->controller()->text(), languageCode());
            return;
        }
        show();
    });
    show();
    m_cubit->load();
}

FaqPage::~FaqPage()
{
    // Unsubscribed first, so that closing the cubit cannot call back into a page that is being
    // destroyed.
    m_subscription = {};
    m_cubit->close();
}

QString FaqPage::languageCode() const
{
    const AppLocalizations *localizations = AppLocalizations::of(this);
    return localizations ? localizations->localeName() : QStringLiteral("en");
}

void FaqPage::reloadKeepingQuery(bool fresh)
{
    launch(m_cubit->reload(fresh));
}

// The address is taken by value: the coroutine keeps its own copy while it waits, even if a
// rebuild has deleted the card whose callback started it.
QCoro::Task<void> FaqPage::openVideo(QString url)
{
    const Owner owner(this);
    UrlLauncher launcher;
    QCoro::Task<bool> opening = launcher.openInAppBrowser(this, std::move(url), LinkScope::web());
    co_await owner.call(std::move(opening));
}

// Draws the cubit's state. Despite its name it does not make the widget visible, and it hides
// QWidget::show inside this class. The initial status counts as loading. After a failure the
// widgets built last are left in place and only the flags change.
void FaqPage::show()
{
    const FaqState &state = m_cubit->state();
    const bool loaded = state.status == FaqState::Status::loaded;
    const bool failed = state.status == FaqState::Status::error;
    m_view->setLoading(!loaded && !failed);
    m_view->setError(failed ? std::optional(messageCode(state.code, this)) : std::nullopt);
    m_search->setEnabled(loaded);
    if (!failed)
        rebuild(loaded ? state : placeholderState(), !loaded);
}

// Replaces what stands between the search field and the stretch. With placeholder set, the
// tutorial cards get no action, and the cubit ignores taps on the chips because it has not loaded
// yet.
void FaqPage::rebuild(const FaqState &state, bool placeholder)
{
    for (QWidget *built : m_built)
        delete built;
    m_built.clear();
    // These lists point to widgets that have just been deleted, directly or as children of a
    // strip, so they are emptied together with m_built.
    m_chips.clear();
    m_tiles.clear();
    m_tutorials.clear();
    m_emptyView = nullptr;
    const QString language = languageCode();
    int at = 1;  // after the search field
    const auto place = [&](QWidget *widget) {
        m_column->insertWidget(at++, widget);
        m_built.push_back(widget);
    };

    if (!state.categories.isEmpty()) {
        auto *strip = new FaqStrip(kFaqChipRowShare, kFaqChipRowMin);
        auto *all = new CusFilterChip(l10n::adminLegalAcceptancesFilterAllLbl(this),
                                      !state.selectedCategory, [this](bool) {
                                          m_cubit->selectCategory(std::nullopt, languageCode());
                                      });
        strip->add(all);
        m_chips.push_back(all);
        for (const QString &category : state.categories) {
            // The label of the last FAQ item of the category.
            QString label;
            for (const PublishedContentItem &item : state.allFaqs) {
                if (faqCategoryOf(item) == category)
                    label = item.payloadTextFor(QStringLiteral("category"), language).trimmed();
            }
            // The label is for display only. Filtering goes by the category itself, which the
            // callback holds as its own copy and which also stands in for an empty label.
            auto *chip = new CusFilterChip(label.isEmpty() ? category : label,
                                           state.selectedCategory == category,
                                           [this, category](bool) {
                                               m_cubit->selectCategory(category, languageCode());
                                           });
            strip->add(chip);
            m_chips.push_back(chip);
        }
        place(strip);
    }

    if (!state.visibleTutorials.empty()) {
        place(new SectionLabel(&l10n::faqTutorialsSection));
        auto *carousel = new FaqStrip(kFaqCarouselShare, kFaqCarouselMin);
        for (const PublishedContentItem &tutorial : state.visibleTutorials) {
            const QString video = json_read::text(tutorial.payload, "videoUrl");
            std::function<void()> open;
            if (!video.isEmpty() && !placeholder) {
                open = [this, video] { launch(openVideo(video)); };
            }
            auto *card = new FaqTutorialCard(tutorial.bodyFor(language), std::move(open));
            carousel->add(card, kFaqTutorialWidthShare);
            m_tutorials.push_back(card);
        }
        place(carousel);
    }

    if (state.visibleFaqs.empty()) {
        // The title tells apart a help page with no FAQs at all and one whose FAQs are all
        // filtered out. Tutorials placed above stay visible in both cases.
        m_emptyView = new KeyedEmptyData(
            {.icon = VornaIcon{QStringLiteral("help_outline")},
             .title = state.allFaqs.empty() ? TextKey(&l10n::faqEmpty) : TextKey(&l10n::faqNoResults),
             .subtitle = {}});
        place(m_emptyView);
        return;
    }
    for (const PublishedContentItem &item : state.visibleFaqs) {
        auto *tile = new FaqTile(item.payloadTextFor(QStringLiteral("question"), language),
                                 item.bodyFor(language));
        place(tile);
        m_tiles.push_back(tile);
    }
}

}  // namespace vorna
