/*
 * Declares the bundle as both a container, whose children are VOD assets, and a source of parental
 * level readings, which reach its content through readingsEntry.
 */
#pragma once

#include "client/model/QVContentEntryContainer.h"
#include "client/model/QVParentalLevelReadings.h"

// A bundle of VOD assets, bought as one.
class QVContentContainerVODBundle : public QVContentEntryContainer, public QVParentalLevelReadings {
public:
    static std::shared_ptr<QVContentContainerVODBundle> qvContentContainerVODBundle(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
    // Static, so it is chosen by class name and not by the object; it hides the base factory of
    // the same name.
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    std::shared_ptr<QVContentEntry> createQVContentEntryFromType(const std::optional<std::string>& type,
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI) override;

    std::optional<std::string> getPrice() const;
    // Bought when the bundle's element holds a resource element.
    bool isPurchased() const;
    // "description", else "reducedDescription".
    std::optional<std::string> getDetailInfo() const;

protected:
    // Hands the readings base the bundle itself; the reference lasts only as long as the bundle
    // does.
    const QVContentEntry& readingsEntry() const override { return *this; }
};
