#pragma once

#include <QWidget>

namespace vorna {

class CylinderExpirySection;
class MyCylindersSection;
class SafetyCapVideo;

// Cylinder safety: the customer's own cylinders, the expiry check, the guidance and the
// safety-cap video.
class SafetyPage final : public QWidget
{
    Q_OBJECT

public:
    explicit SafetyPage(QWidget *parent = nullptr);

    MyCylindersSection *cylinders() const { return m_cylinders; }
    CylinderExpirySection *expiry() const { return m_expiry; }
    SafetyCapVideo *video() const { return m_video; }

private:
    QWidget *guidance();

    MyCylindersSection *m_cylinders = nullptr;
    CylinderExpirySection *m_expiry = nullptr;
    SafetyCapVideo *m_video = nullptr;
};

}  // namespace vorna
