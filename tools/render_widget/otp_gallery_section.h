#pragma once

#include <QString>

class QWidget;

namespace vorna::render {

// The caption of the OTP button section in language ("en" or "ne").
QString otpSectionCaption(const QString &language);

// The OTP timer button in its three looks, counting down and after the countdown, with
// the resend text of language.
QWidget *otpTimerSection(const QString &language);

}  // namespace vorna::render
