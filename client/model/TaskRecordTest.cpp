#include <gtest/gtest.h>

#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVContentEntryRawDataCollectTask.h"
#include "client/model/QVPurchaseContentTask.h"

namespace {

TEST(PageTaskTest, OnlyContainerClassesMakeATask)
{
    EXPECT_FALSE(QVContentContainerPageToCollectTask::qvContentContainerCollectTask(
        &QVContentEntryInfoVODAsset::qvContentEntry, "/b", 1, 20, {}));
    EXPECT_FALSE(QVContentContainerPageToCollectTask::qvContentContainerCollectTask<QVContentEntry>("/b", 1, 20, {}));
    EXPECT_FALSE(QVContentContainerPageToCollectTask::qvContentContainerCollectTask(nullptr, "/b", 1, 20, {}));
}

TEST(PageTaskTest, FreshContainerOfTheBrowsedClassHoldsOnlyTheBrowseURI)
{
    auto task = QVContentContainerPageToCollectTask::qvContentContainerCollectTask<QVContentContainerVODCategory>(
        "/browse/films", 3, 25, { { "freeOnly", "true" } });
    ASSERT_TRUE(task);
    auto container = std::dynamic_pointer_cast<QVContentContainerVODCategory>(task->contentContainer());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->browseURI(), "/browse/films");
    EXPECT_FALSE(container->browseID());
    EXPECT_FALSE(container->contentID());
    EXPECT_FALSE(container->getURI());
    EXPECT_EQ(task->pageToCollect(), 3);
    EXPECT_EQ(task->itemsPerPage(), 25);
    EXPECT_EQ(task->browseFlags().at("freeOnly"), platform::Value("true"));
    auto other = QVContentContainerPageToCollectTask::qvContentContainerCollectTask<QVContentContainerVODCategory>(
        "/browse/films", 4, 25, {});
    EXPECT_NE(other->contentContainer(), task->contentContainer()) << "every page gets its own container";
}

TEST(RawDataTaskTest, SizeDefaultsToNotSentAndParentIsComparedByIdentity)
{
    auto entry = QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset("p", "c", "/b", "/g");
    auto task = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPath(entry, "poster");
    EXPECT_EQ(task->contentEntry(), entry);
    EXPECT_EQ(task->pathToCollect(), "poster");
    EXPECT_EQ(task->width(), 0);
    EXPECT_EQ(task->height(), 0);
    EXPECT_EQ(task->indexOfEntryWhenRequested(), 0);
    EXPECT_TRUE(task->parentContainerWhenRequested().expired());
    auto sized
        = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPathWidthHeight(entry, "poster", 300, 450);
    EXPECT_EQ(sized->width(), 300);
    EXPECT_EQ(sized->height(), 450);

    auto parent = QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, {}, {});
    auto stranger = QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, {}, {});
    task->setParentContainerWhenRequested(parent);
    EXPECT_TRUE(task->isParentContainerWhenRequested(parent));
    EXPECT_FALSE(task->isParentContainerWhenRequested(stranger));
    EXPECT_FALSE(task->isParentContainerWhenRequested(nullptr));
    parent.reset();  // the browser dropped the container while the request was in flight
    EXPECT_TRUE(task->parentContainerWhenRequested().expired());
    auto successor = QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, {}, {});
    EXPECT_FALSE(task->isParentContainerWhenRequested(successor)) << "a new container is never the old one";
}

TEST(PurchaseTaskTest, MadeWithAResultContainerForTheGetURIAndNoOutcome)
{
    auto task = QVPurchaseContentTask::qvPurchaseContentTask(
        "/get/a", "r1", "Asset", "3.99", "false", "dev", "iOS", "00:11:22:33:44:55", true);
    EXPECT_EQ(task->getURIToPurchase(), "/get/a");
    EXPECT_EQ(task->resourceIdToPurchase(), "r1");
    EXPECT_EQ(task->typeOfIdToPurchase(), "Asset");
    EXPECT_EQ(task->price(), "3.99");
    EXPECT_EQ(task->shareFlag(), "false");
    EXPECT_EQ(task->deviceID(), "dev");
    EXPECT_EQ(task->smartcardID(), "iOS");
    EXPECT_EQ(task->macAddress(), "00:11:22:33:44:55");
    EXPECT_TRUE(task->usePVQPurchase());
    EXPECT_FALSE(task->purchaseSuccess());
    EXPECT_FALSE(task->purchaseErrorResponse());
    auto result = task->purchasedResultContainer();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getURI(), "/get/a");
    EXPECT_FALSE(result->contentID());
    EXPECT_EQ(result->xmlRootTagName(), "purchaseResult");
}

}  // namespace
