export { ProductionDetailPage } from "./ProductionDetailPage";
