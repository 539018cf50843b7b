#pragma once

#include <optional>
#include <string>

// The name and description of one service package of the subscriber. A plain value.
class QVServicePackageInfo {
public:
    QVServicePackageInfo() = default;
    QVServicePackageInfo(std::optional<std::string> name, std::optional<std::string> description)
        : packageName_(std::move(name))
        , packageDesc_(std::move(description))
    {
    }

    const std::optional<std::string>& packageName() const { return packageName_; }
    void setPackageName(std::optional<std::string> name) { packageName_ = std::move(name); }
    const std::optional<std::string>& packageDesc() const { return packageDesc_; }
    void setPackageDesc(std::optional<std::string> description) { packageDesc_ = std::move(description); }

    friend bool operator==(const QVServicePackageInfo&, const QVServicePackageInfo&) = default;

private:
    std::optional<std::string> packageName_;
    std::optional<std::string> packageDesc_;
};
