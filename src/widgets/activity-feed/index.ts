export { ActivityFeed } from "./ActivityFeed";
export { collectEvents, latestEvents, type FeedEvent, type FeedRecords } from "./model";
