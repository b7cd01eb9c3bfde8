/*
 * Decides whether this installation connects to the offer wall. An outcome stored under `key`
 * settles it. Otherwise a percentage, fetched or built in, goes to `FromWebBack`, which draws and
 * stores the outcome before `Tapjoy_Init` acts on it. With `usedCut` off, it connects without a
 * draw.
 */
#include "store/ads/offer_wall.h"

#include <fmt/core.h>

#include <cmath>

#include "core/app_const.h"
#include "core/util.h"
#include "engine/base/preferences.h"
#include "engine/http/http.h"
#include "engine/scene/schema.h"
#include "platform/ads/offer_wall_service.h"

REGISTER_COMPONENT(TapjoyController);

namespace {

const Setting kOfferWallKey{"offerWallKey", "000000000000000000000000000000000000000000000000000000000000"};
const Setting kOfferWallUrl{"offerWallUrl", ""};

constexpr int kBuiltInPercentToSkip = 70;

}  // namespace

std::string TapjoyController::TapjoySdkKey() { return kOfferWallKey.Value(); }

void TapjoyController::Describe(Schema& schema) {
  schema.Field("usedCut", usedCut).Field("usedWeb", usedWeb).Field("url", url).Field("key", key);
}

void TapjoyController::Start() {
  // With ads off nothing is drawn or stored, so the draw is still open for a later run.
  if (AppConst::IsCloseAds) return;
  usedCut ? StartConnectTapjoy() : Connect();
}

void TapjoyController::StartConnectTapjoy() {
  if (Preferences::HasKey(key)) return Tapjoy_Init();
  if (!usedWeb) return FromWebBack(kBuiltInPercentToSkip);
  StartRoutine(FetchPercentage());
}

std::string TapjoyController::PercentageUrl() const {
  if (!url.empty()) return url;
  if (!kOfferWallUrl.Value().empty()) return kOfferWallUrl.Value();
  return fmt::format("http://{}:{}/offer-wall.txt", AppConst::ServerIp, AppConst::WebrServerPort);
}

Routine TapjoyController::FetchPercentage() {
  const HttpRequest request{.url = PercentageUrl()};
  HttpTransfer transfer(request);
  co_await transfer.Finished();
  const HttpResponse& response = transfer.Response();
  // A failed request or a text that is not a number counts as 0 percent. The installation then
  // connects, and that outcome is kept like any other.
  FromWebBack(response.Ok() ? Util::TryParseInt(response.body).value_or(0) : 0);
}

void TapjoyController::FromWebBack(int percentToSkip) {
  // The draw is a whole number from 0 to 1000, compared with ten times the percentage. At 70
  // percent the limit is 700: a draw of 450 stores 1 and skips the wall, one of 800 stores 0 and
  // connects. At 0 percent no draw is below the limit.
  const double perMille = std::ceil(Random::Range(0.f, 1.f) * 1000);
  Preferences::SetInt(key, perMille < 10.0 * percentToSkip ? 1 : 0);
  Tapjoy_Init();
}

void TapjoyController::Tapjoy_Init() const {
  if (Preferences::GetInt(key) != 1) Connect();
}

void TapjoyController::Connect() {
  if (!OfferWallService::IsConnected()) OfferWallService::Connect(TapjoySdkKey());
}
