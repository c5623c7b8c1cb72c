#pragma once

#include "features/content/api/content_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorna {

// The help page's state. No value equality: every emission redraws.
struct FaqState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    std::vector<PublishedContentItem> allFaqs{};
    std::vector<PublishedContentItem> visibleFaqs{};
    std::vector<PublishedContentItem> allTutorials{};
    std::vector<PublishedContentItem> visibleTutorials{};
    // The FAQ items' distinct categories, in character code order.
    QStringList categories{};
    // None: all.
    std::optional<QString> selectedCategory{};
    // As typed.
    QString query{};
    // For error: the code of the failure (errorCodeOf).
    QString code{};

    bool isEmpty() const { return visibleFaqs.empty(); }
};

// An item's category: its payload's "category" trimmed; empty for none.
QString faqCategoryOf(const PublishedContentItem &item);

// The help page's holder: the published FAQ entries and tutorials, filtered in memory by
// a category and a search over both languages' questions and the current language's answer.
class FaqCubit final : public Cubit<FaqState>
{
public:
    explicit FaqCubit(ContentRepository repository = {});

    // Both types together, sorted; no category and no query. The pull asks past the cache.
    void load();
    QCoro::Task<void> reload(bool fresh = false);
    // Nothing unless loaded.
    void selectCategory(std::optional<QString> category, const QString &languageCode);
    void search(const QString &query, const QString &languageCode);

private:
    void applyFilters(const FaqState &loaded, std::optional<QString> category,
                      const QString &languageCode, const QString &query);

    ContentRepository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
