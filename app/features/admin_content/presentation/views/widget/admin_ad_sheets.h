#pragma once

#include "features/admin_content/data/model/admin_ad.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <functional>

class QVBoxLayout;

namespace vorna {

class AdminAdsCubit;
class AdminFilterDropdown;
class CusButton;
class CusTextForm;
class KitPressable;
class KitText;
class VornaSheet;

// Where the page tells its sheets whether the device is online, as it changes.
class AdminAdsOnline final : public QObject
{
    Q_OBJECT

public:
    bool online() const { return m_online; }
    void set(bool online);

Q_SIGNALS:
    void changed(bool online);

private:
    bool m_online = true;
};

// The label of an advertisement's placement; an unknown key as it is.
QString adminAdPlacementLabel(const QWidget *context, const QString &placement);

// One advertisement: its banner, placement and weight, advertiser, impressions and clicks,
// and the button that pauses or resumes it (while online).
class AdminAdDetailSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    AdminAdDetailSheet(AdminAdModel ad, AdminAdsCubit &cubit, AdminAdsOnline &online,
                       VornaSheet &sheet);

    CusButton *toggleButton() const { return m_toggle; }
    KitText *errorLine() const { return m_error; }

private:
    QCoro::Task<void> toggle();
    void showOnline(bool online);

    AdminAdModel m_ad;
    AdminAdsCubit &m_cubit;
    VornaSheet &m_sheet;
    KitText *m_error;
    CusButton *m_toggle;
};

// A new advertisement: titles, placement, weight, the two banners (uploaded as they are
// picked), the advertiser and the link. Uploading and creating need the connection as it is
// now; a filled sheet asks before it is dismissed. It closes with true once created.
class AdminNewAdSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    AdminNewAdSheet(AdminAdsCubit &cubit, AdminAdsOnline &online, VornaSheet &sheet);

    CusTextForm *titleField() const { return m_title; }
    CusTextForm *weightField() const { return m_weight; }
    CusTextForm *linkField() const { return m_link; }
    KitPressable *englishSlot() const { return m_slotEn; }
    KitPressable *nepaliSlot() const { return m_slotNe; }
    CusButton *createButton() const { return m_create; }
    KitText *errorLine() const { return m_error; }
    const QString &imageUrl() const { return m_imageEn; }
    bool isFilled() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> upload(bool english);
    QCoro::Task<void> create();
    QCoro::Task<void> askDismiss();
    void showState();
    void setError(const QString &text);

    AdminAdsCubit &m_cubit;
    AdminAdsOnline &m_online;
    VornaSheet &m_sheet;
    CusTextForm *m_title;
    CusTextForm *m_titleNe;
    AdminFilterDropdown *m_placement;
    CusTextForm *m_weight;
    KitPressable *m_slotEn;
    KitPressable *m_slotNe;
    KitText *m_slotEnText;
    KitText *m_slotNeText;
    QWidget *m_more;
    CusTextForm *m_advertiser;
    CusTextForm *m_phone;
    CusTextForm *m_link;
    KitText *m_error;
    CusButton *m_create;
    QString m_imageEn;
    QString m_imageNe;
    int m_uploading = 0;  // 0 none, 1 English, 2 Nepali
    bool m_asking = false;
};

}  // namespace vorna
