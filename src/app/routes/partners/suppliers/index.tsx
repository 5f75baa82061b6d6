import { SuppliersPage } from "./SuppliersPage";

export default SuppliersPage;
