import { DistributionPage } from "./DistributionPage";

export default DistributionPage;
