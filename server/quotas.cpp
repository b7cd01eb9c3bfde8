#include "server/quotas.h"

#include "server/body.h"

namespace server {

bool Quotas::MayHandle(ConnectionQuota& connection, const std::string& address, SteadyTime now) {
  return connection.messages.Take(kMessagesPerConnection, now) && m_MessagesByAddress.Take(address, 0, now);
}

bool Quotas::MayCreateAccount(ConnectionQuota& connection, const std::string& address, SteadyTime now) {
  if (connection.newAccounts >= kNewAccountsPerConnection || !m_NewAccountsByAddress.CanTake(address, 0, now) ||
      !m_NewAccounts.Take(m_NewAccountLimit, now)) {
    return false;
  }
  m_NewAccountsByAddress.Take(address, 0, now);
  ++connection.newAccounts;
  return true;
}

void Quotas::Require(const std::string& player, Action action, SteadyTime now) {
  if (!m_Players.Take(player, action, now)) throw Refusal{};
}

}  // namespace server
