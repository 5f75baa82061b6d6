import { SchoolsPage } from "./SchoolsPage";

export default SchoolsPage;
