import { SampleBankPage } from "./SampleBankPage";

export default SampleBankPage;
