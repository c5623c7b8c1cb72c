/*
 * Loads the FAQ entries and tutorials, sorts them and filters them in memory. A reload emits
 * loading, waits for both fetches and then emits either an error or a loaded state in which all
 * items are visible. selectCategory and search each change one filter, keep the other and go
 * through applyFilters, which starts again from the full lists. A generation counter keeps a
 * reload that has been overtaken from emitting its result.
 */
#include "faq_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/json_read.h"

#include <algorithm>
#include <set>

namespace vorna {

namespace {

void sortByOrder(std::vector<PublishedContentItem> &items)
{
    // Stable, so items with the same sortOrder keep the order they were fetched in.
    std::stable_sort(items.begin(), items.end(),
                     [](const PublishedContentItem &a, const PublishedContentItem &b) {
                         return a.sortOrder < b.sortOrder;
                     });
}

QStringList categoriesFrom(const std::vector<PublishedContentItem> &items)
{
    std::set<QString> distinct;
    for (const PublishedContentItem &item : items) {
        const QString category = faqCategoryOf(item);
        if (!category.isEmpty())
            distinct.insert(category);
    }
    // QString's operator< compares UTF-16 code units: capitals before small letters.
    return QStringList(distinct.begin(), distinct.end());
}

// The needle has to come trimmed and in lower case, as applyFilters makes it, since only the
// item's texts are lowered here.
bool matchesQuery(const PublishedContentItem &item, const QString &needle,
                  const QString &languageCode)
{
    if (needle.isEmpty())
        return true;
    const QString questions = (json_read::text(item.payload, "question") + u' ' +
                               json_read::text(item.payload, "questionNe"))
                                  .toLower();
    return questions.contains(needle) || item.bodyFor(languageCode).toLower().contains(needle);
}

}  // namespace

QString faqCategoryOf(const PublishedContentItem &item)
{
    return json_read::text(item.payload, "category").trimmed();
}

FaqCubit::FaqCubit(ContentRepository repository)
    : Cubit(FaqState{})
    , m_repository(std::move(repository))
{}

void FaqCubit::load()
{
    launch(reload());
}

QCoro::Task<void> FaqCubit::reload(bool fresh)
{
    const Owner owner = this->owner();
    // Each call takes the next number. If a second reload starts while the first one waits, the
    // first resumes with 1, finds 2 and stops, so its older answer cannot replace the newer one.
    const quint64 generation = ++m_generation;
    emit(FaqState{.status = FaqState::Status::loading});
    const ContentRepository content =
        fresh ? m_repository.fresh().ownedBy(owner) : m_repository.ownedBy(owner);
    // Both in flight at once.
    QCoro::Task<std::vector<PublishedContentItem>> faqFetch =
        asApiFailure(content.forType(QStringLiteral("faq")));
    QCoro::Task<std::vector<PublishedContentItem>> tutorialFetch =
        asApiFailure(content.forType(QStringLiteral("tutorial")));
    auto faqs = co_await owner.attempt(std::move(faqFetch));
    auto tutorials = co_await owner.attempt(std::move(tutorialFetch));
    if (generation != m_generation)
        co_return;
    if (!faqs || !tutorials) {
        // One failure is enough to fail the whole load. If both fetches failed, the FAQ one's code
        // is reported.
        const ApiException &error = !faqs ? faqs.error() : tutorials.error();
        co_return emit(FaqState{.status = FaqState::Status::error, .code = error.code()});
    }
    FaqState loaded{.status = FaqState::Status::loaded};
    loaded.allFaqs = std::move(faqs).value();
    loaded.allTutorials = std::move(tutorials).value();
    sortByOrder(loaded.allFaqs);
    sortByOrder(loaded.allTutorials);
    loaded.visibleFaqs = loaded.allFaqs;
    loaded.visibleTutorials = loaded.allTutorials;
    // Taken from the FAQs alone: a category that only tutorials have is not listed.
    loaded.categories = categoriesFrom(loaded.allFaqs);
    emit(std::move(loaded));
}

void FaqCubit::selectCategory(std::optional<QString> category, const QString &languageCode)
{
    if (state().status != FaqState::Status::loaded)
        return;
    const FaqState loaded = state();
    applyFilters(loaded, std::move(category), languageCode, loaded.query);
}

void FaqCubit::search(const QString &query, const QString &languageCode)
{
    if (state().status != FaqState::Status::loaded)
        return;
    const FaqState loaded = state();
    applyFilters(loaded, loaded.selectedCategory, languageCode, query);
}

void FaqCubit::applyFilters(const FaqState &loaded, std::optional<QString> category,
                            const QString &languageCode, const QString &query)
{
    // Only the needle is trimmed and lowered; the state keeps the query as it was typed.
    const QString needle = query.trimmed().toLower();
    const auto inCategory = [&category](const PublishedContentItem &item) {
        return !category || faqCategoryOf(item) == *category;
    };
    // The copy keeps the full lists and the categories, so a later, wider filter can bring items
    // back.
    FaqState next = loaded;
    next.visibleFaqs.clear();
    next.visibleTutorials.clear();
    for (const PublishedContentItem &item : loaded.allFaqs) {
        if (inCategory(item) && matchesQuery(item, needle, languageCode))
            next.visibleFaqs.push_back(item);
    }
    // The query does not filter tutorials.
    for (const PublishedContentItem &item : loaded.allTutorials) {
        if (inCategory(item))
            next.visibleTutorials.push_back(item);
    }
    // Moved only after both loops, because inCategory refers to this variable.
    next.selectedCategory = std::move(category);
    next.query = query;
    emit(std::move(next));
}

}  // namespace vorna
