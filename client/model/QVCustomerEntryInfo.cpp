#include "client/model/QVCustomerEntryInfo.h"

std::shared_ptr<QVCustomerEntryInfo> QVCustomerEntryInfo::qvCustomerEntryInfo()
{
    return makeEntry<QVCustomerEntryInfo>(128, "customerInfo", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

std::vector<QVCustomerEntryInfo::Account> QVCustomerEntryInfo::getAccountsList() const
{
    std::lock_guard entryGuard(entryLock());
    auto description = entryDescription();
    std::lock_guard descriptionGuard(description->entryLock());
    std::vector<Account> accounts;
    const platform::Value primary = description->contentValueForKey("primaryAccountId");
    const platform::Value list = description->contentValueForKey("accountList");
    if (!list.isDictionary()) return accounts;
    std::optional<std::string> primaryId;
    if (const auto* text = primary.string()) primaryId = *text;
    const platform::Value& account = list["account"];
    auto add = [&](const platform::Value& item) {
        if (auto record = accountInfoFromDict(item, primaryId)) accounts.push_back(std::move(*record));
    };
    if (account.isDictionary()) {
        add(account);
    } else if (const auto* items = account.array()) {
        for (const auto& item : *items)
            add(item);
    }
    return accounts;
}

std::optional<QVCustomerEntryInfo::Account> QVCustomerEntryInfo::accountInfoFromDict(
    const platform::Value& dictionary, const std::optional<std::string>& primaryAccountId)
{
    const auto* id = dictionary["accountId"].string();
    if (!id) return std::nullopt;
    Account account;
    account.accountID = *id;
    auto text = [&](const char* key) -> std::optional<std::string> {
        if (const auto* value = dictionary[key].string()) return *value;
        return std::nullopt;
    };
    account.login = text("login");
    account.password = text("password");
    account.pin = text("pin");
    account.accountType = primaryAccountId && *primaryAccountId == *id ? "primaryAccount" : "subAccount";
    return account;
}

std::optional<std::string> QVCustomerEntryInfo::getPrimaryAccountPassFromAccountsList(
    const std::vector<Account>& accounts)
{
    for (const auto& account : accounts) {
        if (account.accountType == "primaryAccount") return account.password;
    }
    return std::nullopt;
}
