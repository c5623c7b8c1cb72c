#pragma once

#include "features/content/api/published_content_item.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace vorna {

// What brand insurance usually covers: the published "policy_text" items by their sort
// order, or the four built-in lines when none are published or they cannot be read.
class CoveredCard final : public QWidget
{
    Q_OBJECT

public:
    explicit CoveredCard(QWidget *parent = nullptr);

    // The cover lines shown, in order.
    QStringList lines() const;

private:
    QCoro::Task<void> fetch();
    void showLines();

    std::vector<PublishedContentItem> m_items;
    QVBoxLayout *m_lines;
    QList<class KitText *> m_lineTexts;
};

}  // namespace vorna
