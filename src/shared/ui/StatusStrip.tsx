import { Clock } from "lucide-react";

export type DotColor = "green" | "amber" | "red" | "blue" | "gray";
export interface StatusItem {
  dot: DotColor;
  label: string;
  value: string;
}

export function StatusStrip({ date, items }: { date?: string; items: StatusItem[] }) {
  return (
    <div className="ui-strip">
      <div className="ui-strip__head">
        <span className="ui-strip__clock" aria-hidden="true">
          <Clock size={14} />
        </span>
        <div>
          <p className="ui-strip__caption">Status</p>
          {date && <p className="ui-strip__date">{date}</p>}
        </div>
      </div>
      <div className="ui-strip__items">
        {items.map((item, i) => (
          <div key={`${item.label}-${i}`} className="ui-strip__item">
            <span className={`ui-strip__dot ui-strip__dot--${item.dot}`} aria-hidden="true" />
            <div>
              <p className="ui-strip__label">{item.label}</p>
              <p className="ui-strip__value">{item.value}</p>
            </div>
          </div>
        ))}
      </div>
    </div>
  );
}
