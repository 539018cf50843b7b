#pragma once

#include <vector>

#include "client/model/QVContentEntryInfo.h"
#include "platform/Value.h"

// The customer record of the back office with its accounts. The accounts' passwords and PINs are
// kept in memory only and never logged.
class QVCustomerEntryInfo : public QVContentEntryInfo {
public:
    // One account of the customer. `accountType` is "primaryAccount" or "subAccount".
    struct Account {
        std::string accountID;
        std::optional<std::string> login;
        std::optional<std::string> password;
        std::optional<std::string> pin;
        std::string accountType;
        friend bool operator==(const Account&, const Account&) = default;
    };

    static std::shared_ptr<QVCustomerEntryInfo> qvCustomerEntryInfo();

    // The accounts under "accountList.account", in reply order; empty when there are none.
    std::vector<Account> getAccountsList() const;
    // The account of one dictionary of the tree; nothing without an "accountId" text.
    static std::optional<Account> accountInfoFromDict(
        const platform::Value& dictionary, const std::optional<std::string>& primaryAccountId);
    // The password of the first primary account of the list.
    static std::optional<std::string> getPrimaryAccountPassFromAccountsList(const std::vector<Account>& accounts);
};
