import { StaffPage } from "./StaffPage";

export default StaffPage;
