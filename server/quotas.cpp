/*
 * Meters messages, new accounts and player actions against rates; a reply is charged once it is
 * built, so its size holds back only later messages.
 */
#include "server/quotas.h"

#include "server/body.h"

namespace server {

// Taking 0 bytes tests the reply rate without spending from it. The order matters: a message that
// the connection's own rate refuses costs its address nothing.
bool Quotas::MayHandle(ConnectionQuota& connection, const std::string& address, SteadyTime now) {
  return m_ReplyBytesByAddress.Take(address, 0, now, 0) && connection.messages.Take(kMessagesPerConnection, now) &&
         m_MessagesByAddress.Take(address, 0, now);
}

void Quotas::ChargeReply(const std::string& address, size_t bytes, SteadyTime now) {
  m_ReplyBytesByAddress.Charge(address, 0, now, double(bytes));
}

bool Quotas::MayCreateAccount(ConnectionQuota& connection, const std::string& address, SteadyTime now) {
  if (connection.newAccounts >= kNewAccountsPerConnection || !m_NewAccountsByAddress.CanTake(address, 0, now) ||
      !m_NewAccounts.Take(m_NewAccountLimit, now)) {
    return false;
  }
  // The result needs no check, since `CanTake` has just passed for the same `now`.
  m_NewAccountsByAddress.Take(address, 0, now);
  ++connection.newAccounts;
  return true;
}

void Quotas::Require(const std::string& player, Action action, SteadyTime now) {
  if (!m_Players.Take(player, action, now)) throw Refusal{};
}

}  // namespace server
