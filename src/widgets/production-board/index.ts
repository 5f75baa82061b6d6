export { ProductionPage } from "./ProductionPage";
