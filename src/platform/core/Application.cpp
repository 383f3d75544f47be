/*
 * Keeps each link before handing it to the opener, if one is set; Reset drops both links and
 * opener.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace rt {

void Application::OpenURL(const std::string& url) {
  openedLinks_.push_back(url);
  if (opener_) opener_(url);
  else Log::Info("Link recorded (no browser here): " + url);
}

void Application::Reset() {
  quitRequested_ = false;
  targetFrameRate_ = -1;
  openedLinks_.clear();
  opener_ = nullptr;
}

}  // namespace rt
