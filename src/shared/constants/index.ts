export * from "./compliance";
export * from "./storage-keys";
export * from "./routes";
