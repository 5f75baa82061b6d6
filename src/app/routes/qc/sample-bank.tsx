import { RoutePlaceholder } from "../RoutePlaceholder";

export default function SampleBankRoute() {
  return <RoutePlaceholder title="Bank Sampel" />;
}
