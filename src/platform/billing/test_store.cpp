// The phone's side of the billing bridge: a store that charges no money. A confirmed purchase is kept in a file until
// it has been reported, so that it survives a kill; it is reported again if a kill comes before it is struck off, and
// its order id lets the game know it again. One that the game says it could not deliver is refunded: it goes into a
// second file, the store's record of the payments it has given back.

#include <fmt/core.h>

#include <random>

#include "core/json.h"
#include "core/scheduler.h"
#include "core/util.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/base/saved_files.h"
#include "platform/billing/purchase_sheet.h"
#include "platform/bridge.h"
#include "platform/outages.h"

namespace {

enum Code { kNotPaid = 0, kPurchased = 1, kNotOnSale = 2 };

void Answer(Code code, const std::string& product) { Bridge::Answer("googleIap", code, product); }

/// One purchase a line: its order id, a space and the product id. Files of earlier versions hold the product id alone.
std::filesystem::path UnreportedFile() { return Application::Get().persistentDataPath / "lumenfold-purchases"; }

/// The same lines, of the purchases whose money has been given back.
std::filesystem::path RefundedFile() { return Application::Get().persistentDataPath / "lumenfold-refunds"; }

/// Unique across runs and devices, as a store's are.
std::string NewOrderId() {
  std::random_device entropy;
  return fmt::format("TEST.{:08x}{:08x}", entropy(), entropy());
}

/// What the game is told of a purchase.
std::string Reported(const std::string& line) {
  const size_t space = line.find(' ');
  if (space == std::string::npos) return line;
  return Json{{"orderId", line.substr(0, space)}, {"productId", line.substr(space + 1)}}.Dump();
}

void ReportPurchases() {
  if (Outages::Include(Outages::kBilling)) return;
  std::string unreported = SavedFiles::Read(UnreportedFile()).value_or("");
  for (size_t end; (end = unreported.find('\n')) != std::string::npos;) {
    Answer(kPurchased, Reported(unreported.substr(0, end)));
    Files::Replace(UnreportedFile(), unreported.erase(0, end + 1));
  }
}

void QueryPurchases() { SchudleManger::instance().NextFrame(ReportPurchases); }

/// There are no receipts to check with the key, and the listing says what is on sale.
void Init(const std::string& /*publicKey*/, const std::string& /*productIds*/) { QueryPurchases(); }

bool TakePayment(const std::string& product) {
  if (Outages::Include(Outages::kBilling)) return false;
  const std::string line = NewOrderId() + " " + product + "\n";
  return Util::Attempt("cannot keep the purchase: ", [&] { Files::Append(UnreportedFile(), line); });
}

/// The game took no goods for the purchase. A real store keeps it unconsumed until it refunds it; this one refunds
/// at once. The purchase is still struck off once its report is over.
void Undelivered(const std::string& orderId, const std::string& product) {
  const std::string line = (orderId.empty() ? "" : orderId + " ") + product + "\n";
  Util::Log("refunded: " + line);
  Util::Attempt("cannot note the refund: ", [&] { Files::Append(RefundedFile(), line); });
}

void Pay(const std::string& product) {
  const std::optional<StoreListing::Product> listed = StoreListing::Find(product);
  if (!listed) return Answer(kNotOnSale, product);
  // As a phone's store does, it tells of a payment as soon as it has gone through, while its notice is still up.
  const auto pay = [product] {
    const bool paid = TakePayment(product);
    if (paid) ReportPurchases();
    return paid;
  };
  PurchaseSheet::Show(*listed, pay, [product](bool paid) {
    if (!paid) Answer(kNotPaid, product);
  });
}

struct TestStore : Bridge::Class {
  TestStore() : Class("com.brimcaste.billing.BillingChannel") {
    Offer("InitGoogleIAP", Init);
    Offer("TryQueryPurchasesInApp", QueryPurchases);
    Offer("Pay", Pay);
    Offer("Undelivered", Undelivered);
  }
};

const TestStore kTestStore;

}  // namespace
