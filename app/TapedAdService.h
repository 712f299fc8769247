#pragma once
#include <memory>
#include <string_view>

#include "app/ReplayLink.h"
#include "platform/services/AdService.h"

// The video ad service of a run being recorded or played back: inner plays the videos, and
// each video's result goes on the tape at the frame it is told. Played back, inner is the same
// stand-in the recording had, and a result other than the recorded one, or at another frame, is
// a difference.
class TapedAdService final : public AdService {
 public:
  TapedAdService(ReplayLink link, std::unique_ptr<AdService> inner)
      : m_link(std::move(link)), m_inner(std::move(inner)) {}

  [[nodiscard]] bool isReady(std::string_view placement) const override {
    return m_inner->isReady(placement);
  }
  void show(std::string_view placement, ShowOptions options) override;

 private:
  void heard(ShowResult result) const;

  ReplayLink m_link;
  std::unique_ptr<AdService> m_inner;
};
