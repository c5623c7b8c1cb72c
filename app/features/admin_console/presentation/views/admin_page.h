#pragma once

#include "core/widget/coach_tour/coach_tour_step.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace vorna {

class KitText;
class SearchField;
class VornaGroupedSection;
class VornaGroupedTile;

// The administrator's index of admin screens: the "Admin" and "Monitoring" sections, each an
// entry per screen whose route the app has (a screen still to be built is not offered), a
// search over the titles in the language shown, and the "admin" coach tour over the
// merchants and requests entries, which the More page can replay. Empty below its header for
// anyone but an administrator.
class AdminPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kTourId = "admin";

    explicit AdminPage(QWidget *parent);
    ~AdminPage() override;

    SearchField *search() const { return m_search; }
    // The sections shown, in order (none hidden).
    QList<VornaGroupedSection *> sections() const;
    KitText *noMatch() const { return m_noMatch; }
    std::vector<CoachTourStep> tourSteps();

private:
    void setQuery(const QString &text);
    void rebuild();
    void replayTour();

    SearchField *m_search = nullptr;
    QVBoxLayout *m_sections = nullptr;
    KitText *m_noMatch = nullptr;
    QString m_query;
    bool m_admin = false;
    VornaGroupedTile *m_dealersTile = nullptr;
    VornaGroupedTile *m_requestsTile = nullptr;
};

}  // namespace vorna
