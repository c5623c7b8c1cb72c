#pragma once

#include "features/order/api/dealer_summary.h"

#include "core/widget/lists/vorna_refresh_indicator.h"

#include <QWidget>

#include <vector>

namespace vorna {

class KitText;
class MerchantContactRow;
class MerchantLogo;
class VornaAppBar;

// One dealer's public card: logo, name and merchant code, the dealer's own description and
// the contact rows (phone, e-mail and website open the matching application; the location
// is only shown). It draws the summary its caller holds and fetches nothing; pulling down
// waits for the caller's refresh, after which the caller builds the page again.
class MerchantDetailPage final : public QWidget
{
    Q_OBJECT

public:
    MerchantDetailPage(DealerSummary dealer, std::vector<QWidget *> appBarActions,
                       VornaRefreshIndicator::Refresh refresh, QWidget *parent = nullptr);

    // The link the website row opens: the trimmed value when it starts with "http://" or
    // "https://" in any case, else "https://" followed by it.
    static QString websiteLink(const QString &website);

    const DealerSummary &dealer() const { return m_dealer; }
    VornaAppBar *appBar() const { return m_appBar; }
    VornaRefreshIndicator *refreshIndicator() const { return m_refresh; }
    MerchantLogo *logo() const { return m_logo; }
    // Null when the code is empty.
    KitText *codeLine() const { return m_code; }
    // Null when the description is blank.
    QWidget *aboutCard() const { return m_aboutCard; }
    // Null when there is no contact value.
    QWidget *contactCard() const { return m_contactCard; }
    const std::vector<MerchantContactRow *> &contactRows() const { return m_rows; }

protected:
    void changeEvent(QEvent *event) override;

private:
    using Label = QString (*)(const QWidget *);

    void readTexts();
    void open(const QString &link);

    const DealerSummary m_dealer;
    VornaAppBar *m_appBar = nullptr;
    VornaRefreshIndicator *m_refresh = nullptr;
    MerchantLogo *m_logo = nullptr;
    KitText *m_code = nullptr;
    QWidget *m_aboutCard = nullptr;
    KitText *m_aboutLabel = nullptr;
    QWidget *m_contactCard = nullptr;
    std::vector<MerchantContactRow *> m_rows;
    std::vector<Label> m_rowLabels;
};

}  // namespace vorna
